/*
 * Fetches the development news, shows on the home button how many versions the player hasn't seen,
 * and builds the news menu. Initialize sets up the requests and fetches once for the count; Open
 * fetches again and builds the menu from that fresh answer. The last seen version lives in a
 * marker file, which WriteSeen writes and UpdateCount compares with the packet, so the writing has
 * to come first. Built elements are clones of hidden prefabs, kept in `builtElements` until the
 * next build removes them.
 */
#include "src/notifications/DevelopmentMenu.h"

#include "src/app/CommunityLinks.h"
#include "src/app/TemplateCopy.h"
#include "src/app/services/AnalyticsLogger.h"
#include "src/app/services/RemoteConfig.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/util/NumberText.h"
#include "src/input/BasicMenu.h"
#include "src/notifications/AnnouncementMenus.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/device/OpenURL.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutProperties.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

namespace Tavo {
namespace {

// For " 12\n" the first kept character is at 1 and the last at 2, which gives the two characters
// "12". Blank text returns early, as there is no first character to cut from.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Only a whole-number version: the count reads the file back as one, and shows nothing while it can't.
void WriteSeen(const Packet& packet) {
    if (!packet.Version()) {
        engine::Log::Warning("Development news: the version '" + packet.version +
                             "' is no whole number, not marked seen");
        return;
    }
    // A failed write is only logged: the news stays usable, and the count goes on comparing with
    // the version stored before.
    try {
        FileLocations::GetMarkerFile(DevelopmentMenu::kSeenFile).WriteText(packet.version);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The seen development news version can't be written: ") + e.what());
    }
}

}  // namespace

void DevelopmentMenu::OnCreate() {
    main = this;
}

void DevelopmentMenu::OnStart() {
    // Read once: values activated later show the button at the next home start.
    if (TextAdapter* label = openButtonText.Get())
        if (engine::Transform* button = label->transform()->parent())
            button->sceneObject()->SetActive(RemoteConfig::GetBool(kShowKey, false));
    // The prefabs serve only to be copied, so they are hidden here, and AddElement switches each
    // clone on. An unset reference gives null and is skipped.
    for (engine::SceneObject* prefab : {spacePrefab.Get(), textPrefab ? textPrefab->sceneObject() : nullptr,
                                        imagePrefab ? imagePrefab->sceneObject() : nullptr,
                                        videoPrefab ? videoPrefab->sceneObject() : nullptr})
        if (prefab) prefab->SetActive(false);
}

// Without a sharing domain this returns before `requests.Init`, so `requests.initialized` stays
// false and Open does nothing.
void DevelopmentMenu::Initialize() {
    // This build names no service: say so once, not as the error a failed set-up logs.
    if (!requests.initialized &&
        RemoteConfig::GetString("sharingDomain", RemoteConfig::ReadOnlineServices().sharingDomain).empty()) {
        if (TextAdapter* label = openButtonText.Get())
            label->SetText(TranslationState::current().Development_Preview().ToText());
        engine::Log::Info("Development news: no sharing service address, nothing fetched");
        return;
    }
    requests.Init();
    RefreshButton();
}

// The plain label is set first, so the button has its text while the answer is under way and keeps
// it if none comes.
void DevelopmentMenu::RefreshButton() {
    if (TextAdapter* label = openButtonText.Get())
        label->SetText(TranslationState::current().Development_Preview().ToText());
    const engine::Ref<DevelopmentMenu> self(this);
    FetchPacket([self](const Packet& packet) {
        if (DevelopmentMenu* news = self.Get()) news->OnPacket(packet);
    });
}

// `onAnswer` runs for good and bad answers alike, and also when nothing is sent; `onPacket` runs
// only for a status of 200 with text that Packet::Parse accepts. Either may be left empty. When
// nothing is sent, `onAnswer` runs before this returns.
void DevelopmentMenu::FetchPacket(std::function<void(const Packet&)> onPacket,
                                  std::function<void()> onAnswer) {
    engine::HttpRequest request = requests.Get(kPacketPath);
    if (requests.baseUrl.empty()) {
        engine::Log::Info("Development news: no sharing service address, nothing fetched");
        if (onAnswer) onAnswer();
        return;
    }
    if (!engine::IsSecureWebAddress(request.url)) {
        engine::Log::Warning("Development news: the sharing service address is not secure, nothing fetched");
        if (onAnswer) onAnswer();
        return;
    }
    requests.Send(
        std::move(request),
        [onPacket = std::move(onPacket), onAnswer = std::move(onAnswer)](std::int64_t status,
                                                                         std::string text) {
            // Comes before the status is looked at, so that a failed answer also clears the
            // `fetching` flag of Open.
            if (onAnswer) onAnswer();
            if (status != 200) {
                engine::Log::Warning("Development news not fetched: status " + std::to_string(status));
                return;
            }
            if (std::optional<Packet> packet = Packet::Parse(text); packet && onPacket) onPacket(*packet);
        },
        kPacketTimeout, kMaxPacketBytes);
}

// Without a marker file the current version is stored as seen first, and UpdateCount then reads it
// back: for version 7 it compares 7 with 7 and shows no number.
void DevelopmentMenu::OnPacket(const Packet& packet) {
    // A new player starts with nothing unseen.
    if (!FileLocations::GetMarkerFile(kSeenFile).FileExists()) WriteSeen(packet);
    UpdateCount(packet);
}

// None when there is no marker file, when it can't be read, or when its text is no whole number.
// UpdateCount then leaves the label as it is.
std::optional<int> DevelopmentMenu::SeenVersion() {
    try {
        const FilePath file = FileLocations::GetMarkerFile(kSeenFile);
        if (!file.FileExists()) return std::nullopt;
        return NumberText::ReadInt(Trimmed(file.ReadText()));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The seen development news version can't be read: ") + e.what());
        return std::nullopt;
    }
}

void DevelopmentMenu::UpdateCount(const Packet& packet) {
    const std::optional<int> version = packet.Version();
    const std::optional<int> seen = SeenVersion();
    if (!version || !seen) return;
    // Widened to 64 bits before subtracting, since the difference of two far-apart ints can
    // overflow an int. Version 12 with 9 seen gives " (3)"; a seen version equal or higher gives
    // no number.
    const std::int64_t unseen = std::int64_t{*version} - *seen;
    std::string text = TranslationState::current().Development_Preview().ToText();
    if (unseen > 0) text += " (" + std::to_string(unseen) + ")";
    if (TextAdapter* label = openButtonText.Get()) label->SetText(text);
}

void DevelopmentMenu::Open(bool showWhatMenuIs) {
    // A second tap before the answer would build the content twice and could push the menu over the
    // first-time explanation.
    if (!requests.initialized || fetching) return;
    // Set before FetchPacket, which may call `onAnswer` within the call; set afterwards, the flag
    // would stay on and block each later opening.
    fetching = true;
    const engine::Ref<DevelopmentMenu> self(this);
    FetchPacket(
        [self, showWhatMenuIs](const Packet& packet) {
            DevelopmentMenu* news = self.Get();
            if (!news) return;
            const std::optional<PeakData> data = packet.ReadPeakData();
            if (!data) return;  // as good as a failed download: the menu stays shut
            if (BasicMenu* screen = news->menu.Get()) screen->Open();
            // When an element can't be built, the menu stays open with what was built so far, but
            // the version isn't marked as seen, so the button keeps its count.
            if (!news->BuildContent(*data)) return;
            // The home button passes true for `showWhatMenuIs` (see AddToHome), so the event logs
            // the opposite.
            AnalyticsLogger::LogEvent("Open_Development_Menu", {{"from_notif", !showWhatMenuIs}});
            WriteSeen(packet);
            news->UpdateCount(packet);
            // The flag is tested first, so an opening that wants no explanation doesn't use up the
            // first time.
            if (showWhatMenuIs && FileLocations::TryMarkFirstTime(kFirstOpenMarker))
                if (MessageMenu* message = Menu::read.Get())
                    message->Open(
                        TranslationState::TextOf(&Tavo_Translation::Development_Preview_Explanation),
                        CloseMode::Current, true, true);
        },
        [self] {
            if (DevelopmentMenu* news = self.Get()) news->fetching = false;
        });
}

// Limits the width, then the area, and keeps the proportions in both steps.
engine::Vector2 DevelopmentMenu::PictureSize(float width, float height) {
    float w = width;
    float h = height;
    if (w > kMaxPictureWidth) {
        // The height is worked out first, because it needs the width from before the limit.
        h = h * kMaxPictureWidth / w;
        w = kMaxPictureWidth;
    }
    if (w * h > kMaxPictureArea) {
        // Scaling both sides by this brings the area to 1000 * 1000 whatever the shape: for 500 x
        // 8000 the root is 2000, the scale 0.5 and the result 250 x 4000.
        const float scale = 1000 / std::sqrt(w * h);
        w *= scale;
        h *= scale;
    }
    return {w, h};
}

// Reads "width,height" followed by `links` links. "640,480,a,b" with two links is cut at three
// commas into "640", "480" and "a", and the rest, "b", is the last field. Because the last field
// isn't cut, a link there may contain commas. Too few commas give none.
std::optional<DevelopmentMenu::Sized> DevelopmentMenu::ReadSized(std::string_view data, std::size_t links) {
    std::vector<std::string_view> fields;
    std::string_view rest = data;
    for (std::size_t i = 0; i < 1 + links; ++i) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        fields.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    fields.push_back(rest);
    const std::optional<int> width = NumberText::ReadInt(fields[0]);
    const std::optional<int> height = NumberText::ReadInt(fields[1]);
    // The sizing divides by both.
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    // The fields are only views into `data`; the links are copied into strings here, so the result
    // doesn't depend on the element it was read from.
    return Sized{*width, *height, std::vector<std::string>(fields.begin() + 2, fields.end())};
}

// Clones go under `holder`, or under this menu itself when there is none. Each is recorded in
// `builtElements`; a clone left out of that list would stay in the menu after the next build.
engine::SceneObject* DevelopmentMenu::AddElement(const engine::SceneObject& prefab) {
    engine::RectTransform* parent = holder.Get();
    engine::SceneObject* element = engine::CloneObject(prefab, parent ? parent->transform() : transform());
    element->SetActive(true);
    builtElements.emplace_back(element);
    return element;
}

// The size comes from the news data and is reserved before the picture is fetched, so the content
// around it doesn't move when it arrives. If the loading fails, the element stays at that size.
void DevelopmentMenu::AddPicture(const Sized& sized, engine::RawImage* image) {
    if (!image) return;
    const engine::Vector2 size =
        PictureSize(static_cast<float>(sized.width), static_cast<float>(sized.height));
    if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
    auto* layout = image->GetComponent<engine::LayoutProperties>();
    if (!layout) layout = image->sceneObject()->AddComponent<engine::LayoutProperties>();
    layout->SetMinWidth(size.x);
    layout->SetMinHeight(size.y);
    // The menu may be rebuilt while the picture loads, which destroys the image, so the callback
    // looks it up again.
    const engine::Ref<engine::RawImage> target(image);
    AnnouncementMenus::LoadRemoteImage(sized.links.front(),
                                       [target](bool success, std::shared_ptr<engine::Texture> texture) {
                                           if (engine::RawImage* shown = target.Get(); success && shown)
                                               shown->SetTexture(std::move(texture));
                                       });
}

// Replaces the old content with clones for the elements of all messages, in their order. False
// means that an element couldn't be built and the ones after it were left out.
bool DevelopmentMenu::BuildContent(const PeakData& data) {
    for (const engine::Ref<engine::SceneObject>& element : builtElements)
        if (engine::SceneObject* object = element.Get(); object && !object->IsDestroying()) {
            object->SetActive(false);  // out of the layout now, gone at the frame end
            engine::Destroy(object);
        }
    // Emptied before the loop, since AddElement appends the new clones to the same list.
    builtElements.clear();

    for (const Message& message : data.messages)
        for (const Element& element : message.elements) {
            // Inside the switch, `continue` goes on to the next element, while `break` leads to
            // the error below, as does a type without a case. A prefab that isn't set is no error:
            // its element is skipped.
            switch (element.type) {
                case ElementType::Message:
                    if (element.data == kSpacerText) {
                        if (engine::SceneObject* prefab = spacePrefab.Get()) AddElement(*prefab);
                    } else if (TextAdapter* prefab = textPrefab.Get()) {
                        if (auto* text = AddElement(*prefab->sceneObject())->GetComponent<TextAdapter>())
                            text->SetText(element.data);
                    }
                    continue;
                case ElementType::Image:
                    // One link, the picture's address.
                    if (const std::optional<Sized> sized = ReadSized(element.data, 1)) {
                        if (engine::RawImage* prefab = imagePrefab.Get())
                            AddPicture(*sized,
                                       AddElement(*prefab->sceneObject())->GetComponent<engine::RawImage>());
                        continue;
                    }
                    break;
                case ElementType::Video:
                    // Two links: the picture comes first, where AddPicture takes it with
                    // `front()`, and the page the button opens comes last.
                    if (const std::optional<Sized> sized = ReadSized(element.data, 2)) {
                        if (Button* prefab = videoPrefab.Get()) {
                            engine::SceneObject* video = AddElement(*prefab->sceneObject());
                            AddPicture(*sized, video->GetComponent<engine::RawImage>());
                            if (auto* button = video->GetComponent<Button>()) {
                                // The link is copied into the handler, as `sized` is gone once
                                // this case is left, long before a tap.
                                button->onClick += engine::Handler<>::Owned(
                                    *button, engine::HandlerKey(button, 1),
                                    [link = sized->links.back()] { CommunityLinks::OpenPage(link); });
                                if (ScrollElement* scroll = scroller.Get()) scroll->RegisterScrolling(button);
                            }
                        }
                        continue;
                    }
                    break;
            }
            engine::Log::Error("Development news: an element of type " +
                               std::to_string(static_cast<int>(element.type)) + " with data '" +
                               element.data + "' can't be built; the rest are left out");
            return false;
        }
    return true;
}

// Makes the menu from its template and connects it to the home screen's news button. Without a
// button the menu is returned unconnected, and its label updates are skipped. Null means that
// there is no usable copy.
DevelopmentMenu* DevelopmentMenu::AddToHome(engine::Transform& parent, engine::SceneObject* newsButton) {
    engine::SceneObject* copy = TemplateCopy::Make(kTemplate, &parent, "Development news");
    auto* news = copy ? copy->GetComponent<DevelopmentMenu>() : nullptr;
    if (!news) {
        if (copy) engine::Log::Error("Development news: the template has no news menu on its root");
        return nullptr;
    }
    if (!newsButton) return news;
    // The label found here is also how OnStart reaches the button, as the label's parent, to show
    // or hide it.
    if (engine::SceneObject* label = newsButton->Find("Text"))
        news->openButtonText = label->GetComponent<TextAdapter>();
    if (auto* button = newsButton->GetComponent<Button>()) {
        const engine::Ref<DevelopmentMenu> target(news);
        // Holds a Ref, as the button may outlive the menu; a tap then does nothing.
        button->onClick += engine::Handler<>::Owned(*button, engine::HandlerKey(button, 1), [target] {
            if (DevelopmentMenu* menu = target.Get()) menu->Open(true);
        });
    }
    return news;
}

}  // namespace Tavo
