/*
 * Keeps, for each interface file the game reads widgets from, a table of the widget names it looks
 * up and the element type each must have, and answers queries against that table. Each screen's
 * table is a constexpr array of {name, type} rows. allScreens pairs every file path from the
 * header with a span over its table. requiredWidgets finds one file's span by a linear search that
 * the other functions build on. unmetWidgets goes through that span with a last-by-name lookup and
 * isOfType, and returns the reasons a parsed file falls short, in table order.
 */
#include "elements/catalog/interface_widgets.h"

#include <algorithm>
#include <array>

namespace interface_widgets {
namespace {

// These are the same strings elementType gives each class, such as "image" and "button", so a
// table row and an isOfType comparison use the tags the interface files carry.
constexpr std::string_view image = elementType<vantrel::ui::Image>;
constexpr std::string_view button = elementType<vantrel::ui::Button>;
constexpr std::string_view slider = elementType<vantrel::ui::Slider>;
constexpr std::string_view label = elementType<vantrel::ui::Label>;
constexpr std::string_view stretchedImage = elementType<vantrel::ui::StretchedImage>;
// The game's own element kinds use the same tag mechanism as the library ones; any class without
// an elementType specialisation fails to compile here.
constexpr std::string_view numberStripe = elementType<tav::ui_custom::NumberStripe>;
constexpr std::string_view characterThumb = elementType<tav::ui_custom::CharacterThumb>;
constexpr std::string_view tutorial = elementType<tav::ui_custom::Tutorial>;

// A row's second field is the tag the element must have; an empty type ({}) means the code only
// needs an element of that name and accepts any tag.
constexpr Widget studioScreen[] = {
    {"pelorin_bg", image},
    {"black_screen_stretch", image},
};

// Rows with {} here are looked up by name only, so turning one into a label or a button in the
// file still satisfies the table.
constexpr Widget landingPage[] = {
    {"continue_button", button},
    {"continue_button_hover", image},
    {"cog_1", image},
    {"cog_2", image},
    {"cog_3", image},
    {"black_screen_stretch", image},
    {"main_character", image},
    {"violet_glow", image},
    {"main_logo", {}},
    {"structure", {}},
    {"continue_bt_bg", {}},
    {"continue_lb", {}},
};

// A one-row table is still non-empty, and that matters: isListed treats an empty span as a file
// the table does not cover.
constexpr Widget backgroundPage[] = {
    {"bg", image},
};

// Each button is paired with its hover image; both names must match the file exactly, because
// lookups compare the whole string.
constexpr Widget mainMenu[] = {
    {"play_game_bt", button}, {"play_game_bt_hover", image},
    {"option_bt", button},    {"option_bt_hover", image},
    {"credits_bt", button},   {"credits_bt_hover", image},
    {"quit_bt", button},      {"quit_bt_hover", image},
    {"cog_01", image},        {"cog_02", image},
    {"cog_03", image},        {"cog_04", image},
    {"cog_05", image},        {"cog_06", image},
    {"cog_07", image},        {"cog_08", image},
    {"cog_09", image},        {"cog_10", image},
    {"cog_11", image},        {"cog_12", image},
};

// The container is typed stretchedImage, so a plain image named "container" is refused, though a
// stretched image would pass where image is asked.
constexpr Widget creditsPage[] = {
    {"container", stretchedImage},
    {"credits", image},
};

constexpr Widget endPage[] = {
    {"continue_button", button},
    {"continue_button_hover", image},
    {"cog_1", image},
    {"cog_2", image},
    {"cog_3", image},
};

// Names are matched character for character, so each row must be spelled exactly as the element in
// the interface file, odd spellings included.
constexpr Widget endGameMenu[] = {
    {"continue_bt", button},
    {"continue_bt_hover", image},
    {"retry_bt", button},
    {"retry_bt_hover", image},
    {"cog_04", image},
    {"number_stripe_total", numberStripe},
    {"number_stipe_base_points", numberStripe},
    {"number_stipe_time_bonus", numberStripe},
    {"number_stipe_purity_bonus", numberStripe},
    {"number_stripe_particle_loss", numberStripe},
    {"number_stripe_gem_bonus", numberStripe},
    {"structure_02_a", stretchedImage},
    {"structure_02_b", stretchedImage},
    {"structure_02_c", stretchedImage},
    {"structure_02_d", stretchedImage},
    {"structure_02_e", stretchedImage},
    {"time_bonus_bronze_medal", image},
    {"time_bonus_silver_medal", image},
    {"time_bonus_gold_medal", image},
    {"purity_bonus_bronze_medal", image},
    {"purity_bonus_silver_medal", image},
    {"purity_bonus_gold_medal", image},
    {"particle_loss_bronze_medal", image},
    {"particle_loss_silver_medal", image},
    {"particle_loss_gold_medal", image},
};

// Slider arrow buttons are listed in both their off and on forms, and each must exist as a button.
constexpr Widget profileList[] = {
    {"new_game_bt", button},
    {"new_game_bt_hover", image},
    {"back_bt", button},
    {"back_bt_hover", image},
    {"player_slider", slider},
    {"slider_button_up_off", button},
    {"slider_button_up_on", button},
    {"slider_button_down_off", button},
    {"slider_button_down_on", button},
    {"bg_overlay", image},
    {"container", {}},
    {"game_plate", image},
    {"img_creation_date_lb", image},
    {"creation_date_lb", {}},
    {"img_character_level_lb", image},
    {"character_date_lb", {}},
    {"img_level_completed_lb", image},
    {"level_completed_lb", {}},
    {"select_game_bt", button},
    {"select_game_bt_hover", image},
    {"delete_game_bt", button},
    {"delete_game_bt_hover", image},
    {"structure_01_left", {}},
    {"structure_01_right", {}},
    {"structure_02_central", {}},
    {"structure_02_central_02", {}},
    {"structure_02_back_left", {}},
    {"structure_02_back_right", {}},
    {"title_lb", {}},
    {"back_lb", {}},
    {"back_bt_bg", {}},
    {"new_game_lb", {}},
    {"new_game_bt_bg", {}},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_03", image},
    {"cog_04", image},
    {"cog_05", image},
    {"cog_06", image},
};

// Rows typed stretchedImage accept only that tag, while rows typed image accept both image and
// stretchedimage.
constexpr Widget newProfile[] = {
    {"continue_bt", button},
    {"continue_bt_hover", image},
    {"back_bt", button},
    {"back_bt_hover", image},
    {"arrow_left_bt", button},
    {"arrow_right_bt", button},
    {"arrow_left_dis", {}},
    {"arrow_right_dis", {}},
    {"character_story", label},
    {"profiles_full_lb", {}},
    {"character_plate_bg", image},
    {"character_tumb_start", {}},
    {"cog_character_plate_01", image},
    {"cog_character_plate_02", image},
    {"cog_character_plate_03", image},
    {"cog_character_plate_04", image},
    {"character_list_container", image},
    {"bg_black_02", stretchedImage},
    {"left_stretch_black", stretchedImage},
    {"right_stretch_black", {}},
    {"structure_04", stretchedImage},
    {"strucure_03", {}},
    {"structure_02", {}},
    {"structure", {}},
    {"continue_lb", {}},
    {"continue_bt_bg", {}},
    {"back_lb", {}},
    {"back_bt_bg", {}},
    {"story_bg", {}},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_05", image},
    {"cog_06", image},
};

// The resolution and language entries are listed with {}, so only their presence is checked, not
// their element type.
constexpr Widget options[] = {
    {"back_bt", button},
    {"back_bt_hover", image},
    {"apply_bt", button},
    {"apply_bt_hover", image},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_03", image},
    {"cog_04", image},
    {"cog_06", image},
    {"cog_07", image},
    {"cog_08", image},
    {"cog_09", image},
    {"cog_10", image},
    {"screen_resolution_arrow_left_bt", button},
    {"screen_resolution_arrow_right_bt", button},
    {"q_1024x768", {}},
    {"w_1280x720", {}},
    {"q_1280x1024", {}},
    {"w_1344x756", {}},
    {"w_1440x900", {}},
    {"w_1600x900", {}},
    {"w_1680x1050", {}},
    {"w_1920x1080", {}},
    {"q_2560x1440", {}},
    {"language_arrow_left_bt", button},
    {"language_arrow_right_bt", button},
    {"en_lb", {}},
    {"fr_lb", {}},
    {"de_lb", {}},
    {"es_lb", {}},
    {"it_lb", {}},
    {"ru_lb", {}},
    {"jp_lb", {}},
    {"cn_lb", {}},
    {"disabled_bt", {}},
    {"music_volume_slider", slider},
    {"effects_volume_slider", slider},
    {"slider_level", image},
    {"screen_resolution_mask", {}},
    {"language_mask", {}},
    {"version", {}},
};

// Both questions ask the same.
constexpr Widget yesNoQuestion[] = {
    {"yes_on_bt", button},
    {"no_on_bt", button},
    {"bg_overlay", image},
};

// The longest table; label rows here require the tag "label", unlike the same names on the profile
// list, which accept any tag.
constexpr Widget levelSelection[] = {
    {"back_bt", button},
    {"back_bt_hover", image},
    {"back_lb", {}},
    {"back_bt_bg", {}},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_03", image},
    {"cog_04", image},
    {"level_slider", slider},
    {"slider_button_left_off", button},
    {"slider_button_left_on", button},
    {"slider_button_right_off", button},
    {"slider_button_right_on", button},
    {"level_plate_container", stretchedImage},
    {"level_plate_unlocked", image},
    {"level_plate_hover", image},
    {"level_plate_locked", image},
    {"level_plate_big", image},
    {"shadow_level_plate_unlocked", {}},
    {"level_plates_bg", image},
    {"level_plates_bg_solid", {}},
    {"select_level_shadow", {}},
    {"level_number", {}},
    {"level_label", {}},
    {"level_score_lb", image},
    {"select_level_bt", button},
    {"select_level_bt_hover", image},
    {"time_bonus_bronze_medal", image},
    {"time_bonus_silver_medal", image},
    {"time_bonus_gold_medal", image},
    {"particle_loss_bronze_medal", image},
    {"particle_loss_silver_medal", image},
    {"particle_loss_gold_medal", image},
    {"purity_bonus_bronze_medal", image},
    {"purity_bonus_silver_medal", image},
    {"purity_bonus_gold_medal", image},
    {"character_plate", {}},
    {"character_thumb_info", characterThumb},
    {"structure_01", {}},
    {"img_creation_date_lb", {}},
    {"creation_date_lb", label},
    {"img_character_level_lb", {}},
    {"character_date_lb", label},
    {"img_level_completed_lb", {}},
    {"level_completed_lb", label},
    {"total_score_lb", {}},
    {"total_score_plate", {}},
    {"total_score_container", {}},
    {"number_stripe_total", numberStripe},
    // The level's detail panel.
    {"start_level_bt", button},
    {"start_level_bt_hover", image},
    {"start_bt_bg", {}},
    {"start_level_lb", {}},
    {"level_spec_bg", image},
    {"level_spec_title", label},
    {"level_spec_story", label},
    {"cog_level_spec_01", image},
    {"cog_level_spec_02", image},
};

// Several names that newProfile types strictly are listed with {} here, so the same name can be
// strict in one file and loose in another.
constexpr Widget playerEvolution[] = {
    {"continue_bt", button}, {"continue_bt_hover", image},
    {"cog_01", image},       {"cog_02", image},
    {"cog_05", image},       {"cog_06", image},
    {"character_story", {}}, {"left_stretch_black", {}},
    {"structure_04", {}},    {"character_list_container", {}},
};

// Only the pause button and two cogs are typed; the clock and menu pieces need only exist.
constexpr Widget inGameUi[] = {
    {"pause_button", button},
    {"cog_01", image},
    {"cog_02", image},
    {"clock_indicator_bg", {}},
    {"clock_indicator_fg", {}},
    {"clock_background", {}},
    {"clock_forground", {}},
    {"menu_bg", {}},
    {"img_cog", {}},
};

// The pause menu carries only the effects slider; a music slider in its file is neither required
// nor refused by this table.
constexpr Widget pauseMenu[] = {
    {"resume_bt", button},
    {"resume_bt_hover", image},
    {"restart_bt", button},
    {"restart_bt_hover", image},
    {"main_menu_bt", button},
    {"main_menu_bt_hover", image},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_03", image},
    {"cog_04", image},
    {"cog_06", image},
    {"cog_07", image},
    {"effects_volume_slider", slider},
    {"slider_level", image},
    {"bg", image},
};

// The tutorial container needs the game's own "tutorial" tag.
constexpr Widget loadingPage[] = {
    {"continue_button", button},
    {"continue_button_hover", image},
    {"cog_1", image},
    {"cog_2", image},
    {"cog_3", image},
    {"loading_error", {}},
    {"loading_error_text", {}},
    {"tutorial_container", tutorial},
};

// The array size must equal the number of rows: one row too many fails to compile, one too few
// leaves a trailing row with an empty file and no widgets. Lookups return the first row whose file
// matches, so a file listed twice would only ever be judged by its first table. The two question
// files share one table.
constexpr std::array<Screen, 17> allScreens = {{
    {kInGameUiFile, inGameUi},
    {kPauseMenuFile, pauseMenu},
    {kLoadingPageFile, loadingPage},
    {kStudioScreenFile, studioScreen},
    {kLandingPageFile, landingPage},
    {kBackgroundPageFile, backgroundPage},
    {kMainMenuFile, mainMenu},
    {kCreditsPageFile, creditsPage},
    {kEndPageFile, endPage},
    {kEndGameMenuFile, endGameMenu},
    {kProfileListFile, profileList},
    {kNewProfileFile, newProfile},
    {kOptionsFile, options},
    {kDeleteQuestionFile, yesNoQuestion},
    {kResolutionQuestionFile, yesNoQuestion},
    {kLevelSelectionFile, levelSelection},
    {kPlayerEvolutionFile, playerEvolution},
}};

}  // namespace

// The span points into the namespace-scope array, so it stays valid for the whole run.
std::span<const Screen> screens() {
    // Converts the std::array to a span of all 17 rows.
    return allScreens;
}

// Linear search by exact file path through the projection on Screen::file.
std::span<const Widget> requiredWidgets(std::string_view file) {
    const auto found = std::ranges::find(allScreens, file, &Screen::file);
    // A file not in the table yields an empty span rather than an error, so callers treat it as
    // asking for nothing.
    return found != allScreens.end() ? found->widgets : std::span<const Widget>();
}

// Allows any name in a file the table does not cover. For a listed file, the name must be one of
// its rows. Example: ("ui/main_menu/main_menu.xml", "quit_bt") is true, "quit_lb" in the same file
// is false, and any name in an unlisted path is true.
bool isListed(std::string_view file, std::string_view name) {
    const std::span<const Widget> widgets = requiredWidgets(file);
    // Emptiness means the file is unlisted, because no table in allScreens has zero rows.
    return widgets.empty() || std::ranges::find(widgets, name, &Widget::name) != widgets.end();
}

// Exact, case-sensitive comparison of tags.
bool isOfType(std::string_view tag, std::string_view type) {
    // Only one substitution is allowed, and only in one direction. isOfType("stretchedimage",
    // "image") is true, but isOfType("image", "stretchedimage") is false. An empty type accepts
    // every tag, including an empty one.
    return type.empty() || tag == type || (type == image && tag == stretchedImage);
}

// Returns an empty vector both when every row is met and when the file is not in the table.
std::vector<std::string> unmetWidgets(std::string_view file,
                                      std::span<const vantrel::ui::WidgetElement> widgets) {
    // Reasons are appended in table order, so the first reason belongs to the earliest unmet row.
    std::vector<std::string> reasons;
    // Iterates the table, not the parsed widgets; extra widgets in the file never produce a
    // reason.
    for (const Widget& required : requiredWidgets(file)) {
        // When several elements share a name, only the last one is judged, so an earlier element
        // of the right type cannot mask a later one of the wrong type.
        const vantrel::ui::WidgetElement* found = vantrel::ui::lastNamed(widgets, required.name);
        if (found == nullptr) {
            // Example: a main menu file without "cog_12" gets a missing-widget reason for that
            // name, and checking moves on to the next row.
            reasons.push_back(vantrel::ui::missingWidgetReason(required.name));
        } else if (!isOfType(found->type, required.type)) {
            // Example: "quit_bt" found as an image where the row asks for a button. The reason
            // carries the required tag and the line of the offending element.
            reasons.push_back(
                vantrel::ui::wrongKindReason(required.name, required.type, found->line));
        }
    }
    // An empty result means the file satisfies every row of its table.
    return reasons;
}

}  // namespace interface_widgets
