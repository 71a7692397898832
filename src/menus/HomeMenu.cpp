/*
 * Runs the home screen: its start-up questions, its link and message menus, and a layout refitted
 * as the screen changes. OnStart() chains callbacks, from language to update notice to first-play
 * question to notifications, and each step begins only when the one before hands over. Version
 * texts and update notices come from remote strings cut up by SplitEntries() and are matched
 * against this build's version and platform. Separately, Update() calls FitTitle() each frame,
 * which measures the pieces, lets TitleScreenLayout place them, and writes the places back.
 */
#include "src/menus/HomeMenu.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/CommunityLinks.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/AnalyticsLogger.h"
#include "src/app/services/RemoteConfig.h"
#include "src/app/services/StoreLink.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/audio/MusicPlayer.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/util/NumberText.h"
#include "src/menus/ClipboardExport.h"
#include "src/menus/CreateWorldMenu.h"
#include "src/menus/TitleScreenLayout.h"
#include "src/mods/ModsMenu.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/CancelButtonMode.h"
#include "src/ui/menus/LanguageSettings.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/SizeSyncBuilder.h"
#include "src/ui/util/SizeSyncMode.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/BuildFeatureFlags.h"

#include "engine/core/Engine.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/device/AppSessions.h"
#include "engine/device/OpenURL.h"
#include "engine/math/Color.h"
#include "engine/render/materials/Material.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Tavo {
namespace {

constexpr float kLinkButtonWidth = 300;
constexpr float kLinkButtonHeight = 60;

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// A text of the table read when the menu is built, so a language change reaches the next opening.
template <class Key>
MenuGenerator::TextFunction Text(Key key) {
    // `key` points to a member function of Tavo_Translation and is called on whichever table is
    // current when the text is asked for.
    return [key] { return (Texts().*key)().ToText(); };
}

// Blanks removed from the whole text, then entries at ';' (empty ones dropped), each split at ','.
std::vector<std::vector<std::string>> SplitEntries(std::string_view text) {
    // For example "a, b;;c" is packed to "a,b;;c" and gives {"a", "b"} and {"c"}. Blanks inside a
    // field are lost too, which is why display texts carry underscores instead.
    std::string packed;
    packed.reserve(text.size());
    for (const char c : text)
        if (c != ' ') packed += c;
    std::vector<std::vector<std::string>> entries;
    std::string_view rest = packed;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        // Skips the ';' as well. The last entry may have none: `end` is then the whole size, and
        // the clamp keeps remove_prefix within the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (entry.empty()) continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Empty fields are kept, so positions hold: "a,,b" gives three fields, and a trailing
        // comma adds an empty last one.
        while (true) {
            const std::size_t comma = entry.find(',', start);
            fields.emplace_back(
                entry.substr(start, comma == std::string_view::npos ? entry.npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        entries.push_back(std::move(fields));
    }
    return entries;
}

bool PlatformApplies(std::string_view platform, std::string_view device = HomeMenu::DevicePlatformName()) {
    return platform == "any" || platform == device;
}

std::shared_ptr<ButtonBuilder> LinkButton(const std::shared_ptr<SyncerHolder>& syncer,
                                          MenuGenerator::TextFunction text, std::function<void()> onClick) {
    // Equal minimum and maximum fix the size at 300 by 60.
    return ButtonBuilder::Create(syncer, std::move(text), std::move(onClick), CloseMode::Current)
        ->SetMinSize(kLinkButtonWidth, kLinkButtonHeight)
        ->SetMaxSize(kLinkButtonWidth, kLinkButtonHeight);
}

// One column of link buttons kept at the width of its widest, under a close button.
void OpenLinkMenu(std::vector<std::pair<MenuGenerator::TextFunction, std::string>> links) {
    // Null until SizeSyncBuilder has been handed it, so the sync element has to be made before the
    // first button.
    std::shared_ptr<SyncerHolder> syncer;
    std::vector<MenuElement> elements;
    elements.push_back(MenuElementBuilder::ToElement(
        SizeSyncBuilder::Create(syncer)->SetHorizontalSync(SizeSyncMode::MaxChildSize)));
    for (auto& [text, address] : links) {
        const bool secure = engine::IsSecureWebAddress(address);
        auto button = LinkButton(syncer, std::move(text), [address] { CommunityLinks::OpenPage(address); });
        // A link that is missing or not https is shown, dimmed, so the menu keeps its rows.
        if (!secure) button->OnCreated([](Button* created) { created->SetEnabled(false); });
        elements.push_back(MenuElementBuilder::ToElement(button));
    }
    MenuGenerator::OpenMenu(CancelButtonMode::Close, CloseMode::Current, std::move(elements));
}

}  // namespace

void HomeMenu::OnCreate() {
    main = this;
}

void HomeMenu::OnStart() {
    if (MusicPlayer* music = menuMusic.Get()) music->StartPlaying(5);
    if (starsMaterial) starsMaterial->SetColor("_Color", engine::Color(1, 1, 1, 1));
    displayVersion = GetDisplayVersion();
    if (TextAdapter* label = version.Get()) label->SetText("v" + displayVersion);
    if (engine::SceneObject* mods = modsButton.Get()) mods->SetActive(World::BuildFeatureFlags::HasModLoader);

    // Remote values may arrive after this screen is up. The handler refreshes the banner then,
    // while the direct call below covers the values already at hand.
    if (RemoteConfig* config = RemoteConfig::main.Get())
        config->valuesLoadedCallback += engine::Handler<>::Bind(this, &HomeMenu::UpdateBanners);
    UpdateBanners();
    if (DevelopmentMenu* news = developmentMenu.Get()) news->Initialize();

    // Each step goes on only while the home screen is still there.
    const engine::Ref<HomeMenu> self = this;
    // Runs once the language is settled. An optional update notice passes control on when it
    // closes, a compulsory one never does, so the first-play question is then not asked.
    // homeScreenUp() is held back when the answer starts loading the build scene. The version is
    // captured by value because the callback may run after OnStart() has returned.
    auto afterLanguage = [self, shown = displayVersion] {
        if (!self) return;
        CheckUpdatePopup(shown, [self] {
            if (!self) return;
            AskFirstTimePlaying([self](bool loadingBuild) {
                if (self && !loadingBuild) NotificationsManager::homeScreenUp();
            });
        });
    };
    if (LanguageSettings* language = LanguageSettings::main.Get()) {
        language->Initialize(std::move(afterLanguage));
    } else {
        engine::Log::Warning("HomeMenu: no language settings in the base scene");
        // Without language settings nothing else would start the chain, so it is run here.
        afterLanguage();
    }

    if (Button* settings = settingsButton.Get()) ClipboardExport::AttachLogsExport(*settings);
}

void HomeMenu::OpenCommunity() {
    std::vector<std::pair<MenuGenerator::TextFunction, std::string>> links;
    for (LinkEntry& entry : CommunityLinks::EntriesForCurrentLanguage(CommunityLinks::Read()))
        links.emplace_back([label = std::move(entry.label)] { return label; }, std::move(entry.address));
    OpenLinkMenu(std::move(links));
}

void HomeMenu::OpenTutorials() {
    OpenTutorials_Static();
}

void HomeMenu::OpenTutorialVideos() {
    // A video without a remote address gets "", which fails the https check in OpenLinkMenu() and
    // shows as a dimmed row.
    OpenLinkMenu({
        {Text(&Tavo_Translation::Video_Orbit), RemoteConfig::GetString("Video_Tutorial_Orbit", "")},
        {Text(&Tavo_Translation::Video_Moon), RemoteConfig::GetString("Video_Tutorial_Moon", "")},
        {Text(&Tavo_Translation::Video_Dock), RemoteConfig::GetString("Video_Tutorial_Dock", "")},
    });
}

void HomeMenu::OpenCredits() {
    if (MessageMenu* message = Menu::read.Get())
        message->Open(Text(&Tavo_Translation::Credits_Text), CloseMode::Current, false, true);
}

void HomeMenu::OpenSettings() {
    if (BasicMenu* settings = Menu::settings.Get()) settings->Open();
}

void HomeMenu::OpenWebsite() {
    CommunityLinks::OpenPage(CommunityLinks::Read().website);
}

void HomeMenu::OpenBannerPage() {
    CommunityLinks::OpenPage(CommunityLinks::Read().bannerPage);
}

void HomeMenu::OpenMods() {
    if (ModsMenu* mods = ModsMenu::main.Get()) mods->Open();
}

// Asks whether to quit instead of closing the home screen; nothing happens unless the player
// confirms.
void HomeMenu::Close() {
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, Text(&Tavo_Translation::Close_Game), Text(&Tavo_Translation::Close),
        [] {
            if (engine::Engine* engine = engine::Engine::main()) engine->RequestQuit();
        },
        Text(&Tavo_Translation::Cancel), [] {});
}

std::string HomeMenu::GetDisplayVersion() {
    return GetDisplayVersion(kAppVersion, RemoteConfig::GetString("Version_Display_Data", ""), kBuildNumber,
                             DevicePlatformName());
}

std::string HomeMenu::GetDisplayVersion(std::string_view appVersion, std::string_view displayData,
                                        int buildNumber, std::string_view platform) {
    std::string text(appVersion);
    // A version written without the dot after its second digit ("3.210.7" for 3.2.10.7); only that shape is
    // touched, so a two-digit major version keeps its text.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // "1.59" becomes "1.5.9". "1.5.9" stays, its fourth character being a dot, and so does
    // "12.34", whose second character is a digit.
    if (text.size() >= 4 && digit(text[0]) && text[1] == '.' && digit(text[2]) && digit(text[3]))
        text.insert(3, ".");
    for (const VersionDisplayEntry& entry : ReadVersionDisplayData(displayData))
        if (entry.buildNumber == buildNumber && entry.version == text &&
            PlatformApplies(entry.platform, platform))
            return entry.text;
    return text;
}

// Notices are matched against the version as displayed, including any replacement text, not
// against kAppVersion. The first match takes over `then`; with no match it runs at once, so the
// start-up chain goes on.
void HomeMenu::CheckUpdatePopup(const std::string& displayVersion, std::function<void()> then) {
    for (const UpdateNoticeEntry& entry : ReadUpdateNotices(RemoteConfig::GetString("update_popup_v3", "")))
        if (entry.version == displayVersion && PlatformApplies(entry.platform)) {
            ShowUpdatePopup(entry.forced, displayVersion, entry.newVersion, std::move(then));
            return;
        }
    if (then) then();
}

void HomeMenu::ShowUpdatePopup(bool forced, const std::string& currentVersion, const std::string& newVersion,
                               std::function<void()> then) {
    AnalyticsLogger::LogEvent(
        "update_menu",
        {{"forced", forced}, {"current_version", currentVersion}, {"new_version", newVersion}});
    MenuGenerator::TextFunction text = [currentVersion, newVersion] {
        return Texts()
            .Update_Available()
            .InjectText(currentVersion, "old")
            .InjectText(newVersion, "new")
            .GetText();
    };
    if (forced) {
        // The list stays open: there is no way past a compulsory update.
        MenuGenerator::OpenButtonList(std::move(text),
                                      {ButtonBuilder::Create(
                                           nullptr, Text(&Tavo_Translation::Update_Confirm),
                                           [] { StoreLink::OpenStorePage(false); }, CloseMode::None)
                                           ->SetMinSize(kLinkButtonWidth, kLinkButtonHeight)},
                                      CloseMode::None);
        // `then` is dropped here on purpose of the compulsory notice: start-up goes no further
        // behind it.
        return;
    }
    // Once, whichever way the confirmation goes.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    MenuGenerator::OpenConfirmationWithHooks(
        CloseMode::Current, [] {},
        [pending] {
            // The exchange empties `pending` before calling, so a second run of the hook, even
            // from inside `next`, finds nothing to do.
            if (std::function<void()> next = std::exchange(*pending, nullptr)) next();
        },
        std::move(text), Text(&Tavo_Translation::Update_Confirm), [] { StoreLink::OpenStorePage(false); },
        Text(&Tavo_Translation::Cancel), [] {});
}

void HomeMenu::AskFirstTimePlaying(std::function<void(bool loadingBuild)> then) {
    // Marked before asking: a game left while the question shows is not asked again.
    if (!FileLocations::TryMarkFirstTime("Has_Ran_App")) {
        if (then) then(false);
        return;
    }
    FileLocations::GetMarkerFile("InstalledVersion").WriteText(std::string(kAppVersion));
    // Both buttons need the same callback, so they share one copy that lives as long as either
    // handler.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(then));
    MenuGenerator::OpenButtonList(Text(&Tavo_Translation::First_Time_Playing_Question),
                                  {ButtonBuilder::Create(
                                       nullptr, Text(&Tavo_Translation::First_Time_Playing_Yes),
                                       [shared] { OnFirstPlayYes(*shared); }, CloseMode::Current)
                                       ->SetMinSize(kLinkButtonWidth, kLinkButtonHeight),
                                   ButtonBuilder::Create(
                                       nullptr, Text(&Tavo_Translation::First_Time_Playing_No),
                                       [shared] { OnFirstPlayNo(*shared); }, CloseMode::Current)
                                       ->SetMinSize(kLinkButtonWidth, kLinkButtonHeight)},
                                  CloseMode::None);
}

void HomeMenu::OnFirstPlayYes(const std::function<void(bool loadingBuild)>& then) {
    FileLocations::SetMarker("First_Time_Playing");
    AnalyticsLogger::LogSimpleEvent("first_time_playing_v2");
    bool openBuild = RemoteConfig::GetBool("Open_Build_On_First_Play", true);
    engine::Log::Info(std::string("Open build: ") + (openBuild ? "True" : "False"));
    if (openBuild) {
        // The default name, the built-in solar system and no stated difficulty or mode: a Normal
        // Sandbox world with quicksaves.
        const std::string name = CreateWorldMenu::CreateWorld(Texts().Default_World_Name().ToText(), "",
                                                              std::nullopt, std::nullopt, true);
        // A world that could not be written has been reported; the home screen stays and goes on.
        if (name.empty())
            openBuild = false;
        else
            WorldBaseManager::EnterWorld(name, [] {
                if (SceneLoader* loader = Base::sceneLoader.Get()) loader->LoadBuildScene(false);
            });
    }
    // Reports whether the build scene is being entered, not whether it was wanted: after a failed
    // write this is false, and the home screen carries on to its notifications.
    if (then) then(openBuild);
}

void HomeMenu::OnFirstPlayNo(const std::function<void(bool loadingBuild)>& then) {
    FileLocations::SetMarker("Played_Previously");
    AnalyticsLogger::LogSimpleEvent("played_before");
    if (then) then(false);
}

// Shown only from the second session on, with the remote switch on and an https page set; a
// missing switch counts as off.
void HomeMenu::UpdateBanners() {
    engine::SceneObject* banner = homeBanner.Get();
    if (!banner) return;
    // Only with a page to open: the banner's one action.
    banner->SetActive(engine::AppSessions::Count() > 1 && RemoteConfig::GetBool("Show_Home_Banner", false) &&
                      engine::IsSecureWebAddress(CommunityLinks::Read().bannerPage));
}

void HomeMenu::Update() {
    FitTitle();
}

// Called each frame, so it first measures cheaply and returns when nothing that matters has
// changed. Past that point it collects boxes for TitleScreenLayout, lets Fit() choose the places,
// and converts them back to anchored positions.
void HomeMenu::FitTitle() {
    engine::SceneObject* banner = homeBanner.Get();
    // The other pieces are found through the banner's parent, by the scene names "Title" and
    // "Buttons". Without the banner, or with either object renamed, no fitting takes place.
    engine::Transform* home = banner ? banner->transform()->parent() : nullptr;
    engine::SceneObject* title = home ? home->sceneObject()->Find("Title") : nullptr;
    engine::SceneObject* column = home ? home->sceneObject()->Find("Buttons") : nullptr;
    if (!title || !column) return;
    engine::RectTransform* homeRect = engine::RectTransform::Of(*home->sceneObject());
    engine::RectTransform* titleRect = engine::RectTransform::Of(*title);
    engine::RectTransform* bannerRect = engine::RectTransform::Of(*banner);
    engine::RectTransform* columnRect = engine::RectTransform::Of(*column);
    if (!homeRect || !titleRect || !bannerRect || !columnRect) return;
    const float width = homeRect->rect().width;
    const float height = homeRect->rect().height;
    const engine::RectTransform* gearRect =
        settingsButton ? engine::RectTransform::Of(*settingsButton->sceneObject()) : nullptr;
    const engine::RectTransform* versionRect =
        version ? engine::RectTransform::Of(*version->sceneObject()) : nullptr;
    const DevelopmentMenu* news = developmentMenu.Get();
    engine::SceneObject* newsButton =
        news && news->openButtonText ? news->openButtonText->transform()->parent()->sceneObject() : nullptr;
    engine::RectTransform* newsRect = newsButton ? engine::RectTransform::Of(*newsButton) : nullptr;
    const bool newsShown = newsRect && newsButton->activeSelf();
    const bool bannerShown = banner->activeSelf();

    // The column's buttons, in the column's own units: a button shown or hidden changes its height.
    float columnContentTop = 0;
    float columnContentBottom = 0;
    bool anyButton = false;
    // Child positions and rects don't include the column's own scale. That keeps the height steady
    // when the fit rescales the column; a scaled height would alter the key and set off another
    // fit.
    for (std::size_t i = 0; i < column->transform()->childCount(); ++i) {
        const engine::Transform* child = column->transform()->GetChild(i);
        const engine::RectTransform* button = engine::RectTransform::Of(*child->sceneObject());
        if (!button || !child->sceneObject()->activeSelf()) continue;
        const float top = child->localPosition().y + button->rect().yMax();
        const float bottom = child->localPosition().y + button->rect().yMin();
        // The first visible button sets both ends, so the starting 0 never counts as an edge.
        // Buttons spanning -10 to -70 and -80 to -140 give top -10, bottom -140 and height 130.
        columnContentTop = anyButton ? std::max(columnContentTop, top) : top;
        columnContentBottom = anyButton ? std::min(columnContentBottom, bottom) : bottom;
        anyButton = true;
    }
    const float columnContentHeight = columnContentTop - columnContentBottom;
    // Laid out again only when the screen, a piece shown or hidden, the gear or the column has changed since
    // the last fit.
    const engine::TextLabel* titleText = title->GetComponent<engine::TextLabel>();
    const float titleTextWidth = titleText ? titleText->preferredWidth() : kTitleWidth;
    // Everything that should set off a new fit has to be in this key; a new input left out would
    // be noticed only when one of the others changes. The text width catches a change of language.
    const FitKey key{width,         height,
                     bannerShown,   gearRect ? gearRect->rect().width : 0,
                     newsShown,     columnContentHeight,
                     titleTextWidth};
    if (fittedFor_ && *fittedFor_ == key) return;
    fittedFor_ = key;

    // The places set in the scene are remembered once, before anything is moved. Later fits start
    // from them; starting from the current positions would pile each adjustment on the last.
    if (!bannerPlace_) {
        bannerPlace_ = bannerRect->anchoredPosition();
        bannerSize_ = bannerRect->rect().size();
    }
    if (!titlePlace_) titlePlace_ = titleRect->anchoredPosition();
    if (!columnPlace_) columnPlace_ = columnRect->anchoredPosition();

    // Everything below is worked out in boxes measured from the screen's top-left corner, down.
    const auto boxOf = [width, height](const engine::RectTransform& rect) {
        // Anchored positions count upward from the anchor, boxes downward from the top. On a 500
        // by 1000 screen, a 200 by 40 piece anchored at the top middle, with y -50 and local
        // corner (-100, -40), has left 150 and bottom 910. Its box is left 150, top 50, right 350,
        // bottom 90.
        const engine::Vector2 at = rect.anchoredPosition();
        const engine::Rect local = rect.rect();
        // Pieces of the home screen anchor at a corner, an edge's middle or the centre, never stretched.
        const engine::Vector2 anchor{rect.anchorMin().x * width, rect.anchorMin().y * height};
        const float left = anchor.x + at.x + local.xMin();
        const float bottom = anchor.y + at.y + local.yMin();
        return TitleScreenLayout::Box{left, height - (bottom + local.height), left + local.width,
                                      height - bottom};
    };
    // The news button, in the left corner, narrows to stay clear of the gear.
    float corner = TitleScreenLayout::kEdgeMargin;
    // The strip to keep free at the gear's side. The gear's x is negative, counted in from the
    // right edge: a width of 80 at x -20 gives 100, plus half the margin.
    if (gearRect) corner = gearRect->rect().width - gearRect->anchoredPosition().x + TitleScreenLayout::kEdgeMargin / 2;
    if (newsRect) {
        // The full width is stored before the first narrowing, so a wider screen can give it back.
        // With width 600, corner 110 and left 20 there is room for 470: a button of 500 shrinks to
        // 470.
        if (newsFullWidth_ <= 0) newsFullWidth_ = newsRect->rect().width;
        const float left = newsRect->anchoredPosition().x;
        newsRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                            std::max(0.0f, std::min(newsFullWidth_, width - corner - left)));
    }

    TitleScreenLayout layout;
    layout.width = width;
    layout.height = height;
    if (gearRect) layout.gear = boxOf(*gearRect);
    // Measured after the narrowing above, so the layout sees the button at its new width.
    if (newsShown) layout.news = boxOf(*newsRect);
    if (versionRect && version->sceneObject()->activeSelf()) layout.version = boxOf(*versionRect);
    // The title's box hugs its line, so it may stand between the corner pieces on a wide screen.
    layout.titleWidth = std::min({kTitleWidth, width - 2 * TitleScreenLayout::kEdgeMargin, titleTextWidth + TitleScreenLayout::kEdgeMargin});
    layout.titleHeight = titleRect->rect().height;
    // The title's y is its lower edge, counted up from the middle of the screen. With height 1000,
    // y 200 and a title 100 high, the top is 500 - 200 - 100 = 200 from the screen's top.
    layout.titleTop = height / 2 - titlePlace_->y - layout.titleHeight;
    layout.columnWidth = columnRect->rect().width;
    // Counts from the first visible button, not from the column's own edge. With height 1000, y
    // 50, yMax 0 and a content top of -10, this is 500 - 50 + 10 = 460.
    layout.columnTop = height / 2 - columnPlace_->y + (columnRect->rect().yMax() - columnContentTop);
    layout.columnHeight = columnContentHeight;
    layout.banner = bannerShown;
    // The banner is centred, so the corner strip is taken off both sides, though the gear stands
    // at only one.
    layout.bannerSize = {std::max(0.0f, std::min(bannerSize_.x, width - 2 * corner)), bannerSize_.y};
    layout.bannerTop = -bannerPlace_->y;
    const TitleScreenLayout::Places places = layout.Fit();

    titleRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, layout.titleWidth);
    const float titleScale = places.titleShown ? places.scale : 1;
    title->transform()->SetLocalScale({titleScale, titleScale, 1});
    // Reverses the titleTop sum with the scaled height. For a top of 200 and a height of 100 on a
    // screen 1000 high, scale 1 gives y 200 and scale 0.5 gives 250: the lower edge rises and the
    // top stays put.
    titleRect->SetAnchoredPosition(
        {titlePlace_->x, height / 2 - places.titleTop - layout.titleHeight * places.scale});
    if (title->activeSelf() != places.titleShown) title->SetActive(places.titleShown);
    column->transform()->SetLocalScale({places.scale, places.scale, 1});
    // Reverses the columnTop sum. The gap above the first button shrinks with the column, so it is
    // scaled too: a top of 460 with a gap of 10 gives y 50 at scale 1 and 45 at scale 0.5.
    columnRect->SetAnchoredPosition(
        {columnPlace_->x,
         height / 2 - places.columnTop + (columnRect->rect().yMax() - columnContentTop) * places.scale});
    // A hidden banner keeps its last size and place; showing it changes the key, which brings a
    // new fit.
    if (!bannerShown) return;
    const TitleScreenLayout::Box& placed = places.banner;
    bannerRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, placed.width());
    bannerRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, placed.height());
    // The x is the distance of the box's centre from the screen's: a box from 100 to 400 on a
    // width of 500 gives 0.
    bannerRect->SetAnchoredPosition({(placed.left + placed.right) / 2 - width / 2, -placed.top});
}

std::vector<HomeMenu::VersionDisplayEntry> HomeMenu::ReadVersionDisplayData(std::string_view text) {
    std::vector<VersionDisplayEntry> entries;
    for (std::vector<std::string>& fields : SplitEntries(text)) {
        // An entry with too few fields or an unreadable build number is skipped alone, so one bad
        // entry doesn't cost the rest. Fields past the fourth are ignored.
        if (fields.size() < 4) continue;
        const std::optional<int> build = NumberText::ReadInt(fields[1]);
        if (!build) continue;
        std::string shown = std::move(fields[3]);
        // Brings back the spaces SplitEntries() would have removed: "Early_Preview" is shown as
        // "Early Preview".
        for (char& c : shown)
            if (c == '_') c = ' ';
        entries.push_back({std::move(fields[0]), *build, std::move(fields[2]), std::move(shown)});
    }
    return entries;
}

std::vector<HomeMenu::UpdateNoticeEntry> HomeMenu::ReadUpdateNotices(std::string_view text) {
    std::vector<UpdateNoticeEntry> entries;
    for (std::vector<std::string>& fields : SplitEntries(text)) {
        if (fields.size() < 4) continue;
        // Only the exact word "forced" makes a notice compulsory; any other third field, even
        // "Forced", leaves it optional.
        entries.push_back(
            {std::move(fields[0]), std::move(fields[1]), fields[2] == "forced", std::move(fields[3])});
    }
    return entries;
}

// Remote entries reach this build only when their platform is "any" or exactly this text, see
// PlatformApplies().
std::string_view HomeMenu::DevicePlatformName() {
    // This build runs only off Android and iPhone.
    return "other";
}

}  // namespace Tavo
