#pragma once
#include "src/notifications/Packet.h"
#include "src/sharing/ServerRequests.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RawImage;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {

class BasicMenu;
class Button;
class ScrollElement;
class TextAdapter;

// The home screen's development news: the button counts the news versions the player has not seen yet,
// the menu lays out a fresh download of the news as texts, spacers, pictures and video thumbnails.
class DevelopmentMenu : public engine::Behaviour {
public:
    static inline engine::Ref<DevelopmentMenu> main;

    static constexpr std::string_view kPacketPath = "/api/peaks/getdata";
    static constexpr std::chrono::seconds kPacketTimeout{120};
    // A longer answer is a failed download.
    static constexpr std::size_t kMaxPacketBytes = std::size_t{1} << 20;
    // The marker file holding the news version the player last saw.
    static constexpr std::string_view kSeenFile = "Development_Update_Seen";
    static constexpr std::string_view kFirstOpenMarker = "What_Is_Development_Menu";
    static constexpr std::string_view kShowKey = "Show_Development_Menu";
    static constexpr std::string_view kSpacerText = "*";
    // Pictures wider than this are scaled down to it, and larger in area than kMaxPictureArea scaled to it.
    static constexpr float kMaxPictureWidth = 1300;
    static constexpr float kMaxPictureArea = 1000000;
    static constexpr const char* kTemplate = "Development Menu";

    engine::Ref<TextAdapter> openButtonText;  // on the news button
    engine::Ref<BasicMenu> menu;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<ScrollElement> scroller;
    engine::Ref<engine::SceneObject> spacePrefab;
    engine::Ref<TextAdapter> textPrefab;
    engine::Ref<engine::RawImage> imagePrefab;
    engine::Ref<Button> videoPrefab;  // its picture is a raw image on the same object

    std::vector<engine::Ref<engine::SceneObject>> builtElements;
    ServerRequests requests;
    // An opening's download is under way: further taps wait for its answer.
    bool fetching = false;

    // Run by the home menu as it starts.
    void Initialize();
    void RefreshButton();
    // The packet of a download answered with 200; nothing on any other answer or a packet that doesn't read.
    // `onAnswer` runs first on every answer, and at once when nothing could be sent.
    void FetchPacket(std::function<void(const Packet&)> onPacket, std::function<void()> onAnswer = {});
    void OnPacket(const Packet& packet);
    // The button shows how many news versions are newer than the seen one.
    void UpdateCount(const Packet& packet);
    // The news button opens with true; other ways in report it as coming from a notification.
    void Open(bool showWhatMenuIs);
    // False, with an error logged, where an element can't be built: those after it are not built.
    bool BuildContent(const PeakData& data);
    // A visible copy of the template under `holder`, kept in `builtElements`.
    engine::SceneObject* AddElement(const engine::SceneObject& prefab);

    // The laid-out size of a picture or video of the given size.
    static engine::Vector2 PictureSize(float width, float height);
    // Width, height and the remaining fields of a picture's or video's data: `links` fields after the size,
    // the last taking the rest of the text. None when a field is missing or a size is not a positive integer.
    struct Sized {
        int width = 0;
        int height = 0;
        std::vector<std::string> links;
    };
    static std::optional<Sized> ReadSized(std::string_view data, std::size_t links);
    // The seen version; none when the file is missing or holds no integer.
    static std::optional<int> SeenVersion();

    // Copies the menu's template under `parent` of the home screen and wires it to the news button (with
    // its label "Text"). Null when the template is missing.
    static DevelopmentMenu* AddToHome(engine::Transform& parent, engine::SceneObject* newsButton);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void AddPicture(const Sized& sized, engine::RawImage* image);
};

}  // namespace Tavo
