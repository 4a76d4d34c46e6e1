/*
 * Describes the config image as a table of fields and walks that table to move values between the
 * bytes and a GameConfig. Each field has a byte offset, a value type, an element and component
 * layout, and accessor function pointers into GameConfig. Numeric accessors return a NumberRef
 * aimed at an int or a uint32_t member, so one loop serves every numeric field; text accessors
 * return the std::string itself. ReadConfigFields stores values exactly as found, and
 * ApplyFieldConversions is a separate pass run afterwards when converted values are wanted. The
 * helpers after the table give the widths, index numbers and ranges that the text form builds on.
 */
#include "app/config_fields.h"

namespace tova {

namespace {

using T = FieldType;

// Overload resolution on the member's type picks which pointer of the NumberRef is set, so Get and
// Set later know whether to read or write an int or a uint32_t.
NumberRef Ref(int& value) { return {&value, nullptr}; }
NumberRef Ref(uint32_t& value) { return {nullptr, &value}; }

// The k-th of the given members.
template <class... Members>
NumberRef Pick(int k, Members&... members) {
  // Builds one NumberRef per member in argument order and returns position k, so k must be below
  // the number of members passed; PointRef(p, 1) gives p.y and RectRef(r, 2) gives r.x2.
  NumberRef refs[] = {Ref(members)...};
  return refs[k];
}

// Component k of these helpers is the value read from k values into the element, so points lie as
// x then y, sizes as width then height and rectangles as x1, y1, x2, y2.
NumberRef PointRef(ConfigPoint& p, int k) { return Pick(k, p.x, p.y); }
NumberRef SizeRef(ConfigSize& s, int k) { return Pick(k, s.width, s.height); }
NumberRef RectRef(ConfigRect& r, int k) { return Pick(k, r.x1, r.y1, r.x2, r.y2); }

// Accessors of the table: c is the record, i the element, k the component.
#define NUM(expr)                                                      \
  +[](GameConfig& c, int i, int k) -> NumberRef {                      \
    (void)c, (void)i, (void)k;                                         \
    return expr;                                                       \
  }
// The leading + turns each captureless lambda into the plain function pointer that ConfigField
// stores, as in NUM above; the void casts keep unused parameters from drawing warnings.
#define TXT(expr)                                \
  +[](GameConfig& c, int i) -> std::string& {    \
    (void)i;                                     \
    return expr;                                 \
  }

// Short names for the table's conversions: only the two label texts use kUpper, only text_colours
// uses kColour, and four byte options use kDefault, each with its own zeroDefault.
constexpr FieldConversion kUpper = FieldConversion::kUpperCase;
constexpr FieldConversion kColour = FieldConversion::kOpaqueColour;
constexpr FieldConversion kDefault = FieldConversion::kZeroDefault;

// In file order.
const ConfigField kFields[] = {
    // Header and global values.
    {.name = "game_name", .type = T::kText, .offset = 0, .width = 64, .text = TXT(c.gameName), .heading = "Header"},
    {.name = "window_title", .type = T::kText, .offset = 64, .width = 64, .text = TXT(c.windowTitle)},
    {.name = "registry_key", .type = T::kText, .offset = 128, .width = 32, .text = TXT(c.registryKeyName)},
    {.name = "registry_section", .type = T::kText, .offset = 160, .width = 32, .text = TXT(c.registrySectionName)},
    {.name = "default_name", .type = T::kText, .offset = 192, .width = 16, .count = 4, .stride = 16, .firstIndex = 1,
     .text = TXT(c.defaultNames[i])},
    {.name = "music_loop_starts", .type = T::kU16, .offset = 384, .count = 32, .stride = 2,
     .number = NUM(Ref(c.musicLoopStart[i])), .heading = "Loop start positions of music 1 to 32"},
    {.name = "custom_screen_size", .type = T::kI16, .offset = 512, .components = 2,
     .number = NUM(SizeRef(c.customScreenSize, k)), .heading = "Screen, fonts and text options"},
    {.name = "font_kind", .type = T::kByte, .offset = 516, .number = NUM(Ref(c.fontKind))},
    {.name = "prefer_ui_font", .type = T::kByte, .offset = 517, .number = NUM(Ref(c.preferUiFont))},
    {.name = "font_size", .type = T::kByte, .offset = 518, .number = NUM(Ref(c.fontSize))},
    {.name = "screen_size", .type = T::kByte, .offset = 520, .number = NUM(Ref(c.screenSizePreset))},
    {.name = "indent_wrapped_lines", .type = T::kByte, .offset = 522, .number = NUM(Ref(c.indentWrappedLines))},
    {.name = "auto_layout", .type = T::kByte, .offset = 523, .number = NUM(Ref(c.autoLayout))},
    {.name = "message_pause_mode", .type = T::kByte, .offset = 524, .number = NUM(Ref(c.messagePauseMode))},
    {.name = "centre_speaker_name", .type = T::kByte, .offset = 525, .number = NUM(Ref(c.centreSpeakerName))},
    {.name = "speaker_bracket_mode", .type = T::kByte, .offset = 526, .number = NUM(Ref(c.speakerBracketMode))},
    {.name = "window_sizing", .type = T::kByte, .offset = 527, .number = NUM(Ref(c.windowSizing))},

    // Message window.
    {.name = "normal_window.pitch", .type = T::kI16, .offset = 528, .components = 2,
     .number = NUM(PointRef(c.normalText.pitch, k)), .heading = "Message window"},
    {.name = "normal_window.chars_lines", .type = T::kI16, .offset = 532, .components = 2,
     .number = NUM(Pick(k, c.normalText.charsPerLine, c.normalText.lines))},
    {.name = "normal_window.picture_size", .type = T::kI16, .offset = 536, .components = 2,
     .number = NUM(SizeRef(c.windowPictureSize, k))},
    {.name = "normal_window.position", .type = T::kI16, .offset = 540, .components = 2,
     .number = NUM(PointRef(c.windowPosition, k))},
    {.name = "normal_window.text_area", .type = T::kI16, .offset = 544, .components = 2,
     .number = NUM(SizeRef(c.normalText.textArea, k))},
    {.name = "normal_window.text_offset", .type = T::kI16, .offset = 548, .components = 2,
     .number = NUM(PointRef(c.normalText.textOffset, k))},
    {.name = "character_anchor_mode", .type = T::kByte, .offset = 552, .number = NUM(Ref(c.characterAnchorMode)),
     .heading = "Characters and face picture"},
    {.name = "hang_percent", .type = T::kByte, .offset = 553, .number = NUM(Ref(c.hangPercent))},
    {.name = "baseline_percent", .type = T::kByte, .offset = 554, .number = NUM(Ref(c.baselinePercent))},
    {.name = "face.anchor", .type = T::kByte, .offset = 555, .components = 2,
     .number = NUM(Pick(k, c.faceAnchorX, c.faceAnchorY))},
    {.name = "face.base", .type = T::kSByte, .offset = 557, .components = 2, .number = NUM(PointRef(c.faceBase, k))},
    {.name = "face.narrow_text", .type = T::kByte, .offset = 559, .number = NUM(Ref(c.faceNarrowText))},
    {.name = "full_screen_window.pitch", .type = T::kI16, .offset = 560, .components = 2,
     .number = NUM(PointRef(c.fullScreenText.pitch, k)), .heading = "Message window in the full-screen window mode"},
    {.name = "full_screen_window.chars_lines", .type = T::kI16, .offset = 564, .components = 2,
     .number = NUM(Pick(k, c.fullScreenText.charsPerLine, c.fullScreenText.lines))},
    {.name = "full_screen_window.text_area", .type = T::kI16, .offset = 576, .components = 2,
     .number = NUM(SizeRef(c.fullScreenText.textArea, k))},
    {.name = "full_screen_window.text_offset", .type = T::kI16, .offset = 580, .components = 2,
     .number = NUM(PointRef(c.fullScreenText.textOffset, k))},
    {.name = "click_wait.frames", .type = T::kByte, .offset = 589, .number = NUM(Ref(c.clickWaitFrames)),
     .heading = "Click-wait icon, name plate and quick buttons"},
    {.name = "click_wait.ticks", .type = T::kByte, .offset = 590, .number = NUM(Ref(c.clickWaitTicks))},
    {.name = "name_plate.no_picture", .type = T::kByte, .offset = 591, .number = NUM(Ref(c.noNamePlate))},
    {.name = "name_plate.offset", .type = T::kI16, .offset = 596, .components = 2,
     .number = NUM(PointRef(c.namePlateOffset, k))},
    {.name = "name_plate.text_size", .type = T::kI16, .offset = 600, .components = 2,
     .number = NUM(SizeRef(c.nameTextSize, k))},
    {.name = "name_plate.text_offset", .type = T::kI16, .offset = 604, .components = 2,
     .number = NUM(PointRef(c.nameTextOffset, k))},
    {.name = "click_wait.position", .type = T::kI16, .offset = 616, .components = 2,
     .number = NUM(PointRef(c.clickWaitPosition, k))},
    {.name = "quick_buttons.zoom_limit", .type = T::kByte, .offset = 622, .number = NUM(Ref(c.quickButtonZoomLimit))},
    {.name = "quick_buttons.on_screen", .type = T::kByte, .offset = 623, .number = NUM(Ref(c.quickButtonsOnScreen))},
    {.name = "quick_button", .type = T::kI16, .offset = 624, .components = 2, .count = 16, .stride = 4,
     .firstIndex = 1, .number = NUM(PointRef(c.quickButtons[i], k))},
    {.name = "positions.mode", .type = T::kByte, .offset = 704, .number = NUM(Ref(c.positionMode)),
     .heading = "Character positions (mode 0 built in, 1 percent of the screen width, other pixels)"},
    {.name = "positions", .type = T::kI16, .offset = 706, .count = 15, .stride = 2, .number = NUM(Ref(c.positions[i]))},

    // Configuration screen, first part.
    {.name = "config_screen.rect", .type = T::kI16, .offset = 736, .components = 4, .firstIndex = 72,
     .number = NUM(RectRef(c.configScreen.rects[72], k)), .heading = "Configuration screen"},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 760, .components = 4, .count = 32, .stride = 8,
     .number = NUM(RectRef(c.configScreen.rects[i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1016, .components = 4, .firstIndex = 71,
     .number = NUM(RectRef(c.configScreen.rects[71], k))},
    {.name = "config_screen.label", .type = T::kText, .offset = 1024, .width = 4, .count = 16, .stride = 12,
     .firstIndex = 32, .conversion = kUpper, .text = TXT(c.configScreen.labels[i])},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1028, .components = 4, .count = 16, .stride = 12,
     .firstIndex = 32, .number = NUM(RectRef(c.configScreen.rects[32 + i], k))},
    {.name = "config_screen.group_switch", .type = T::kI16, .offset = 1216, .count = 4, .stride = 34,
     .number = NUM(Ref(c.configScreen.groupSwitch[i]))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1218, .components = 4, .count = 4, .stride = 34,
     .firstIndex = 48, .indexStep = 4, .number = NUM(RectRef(c.configScreen.rects[48 + 4 * i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1226, .components = 4, .count = 4, .stride = 34,
     .firstIndex = 49, .indexStep = 4, .number = NUM(RectRef(c.configScreen.rects[49 + 4 * i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1234, .components = 4, .count = 4, .stride = 34,
     .firstIndex = 50, .indexStep = 4, .number = NUM(RectRef(c.configScreen.rects[50 + 4 * i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1242, .components = 4, .count = 4, .stride = 34,
     .firstIndex = 51, .indexStep = 4, .number = NUM(RectRef(c.configScreen.rects[51 + 4 * i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1352, .components = 4, .count = 7, .stride = 8,
     .firstIndex = 82, .number = NUM(RectRef(c.configScreen.rects[82 + i], k))},
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1408, .components = 4, .count = 7, .stride = 8,
     .firstIndex = 64, .number = NUM(RectRef(c.configScreen.rects[64 + i], k))},

    {.name = "loop_effect_follows_effect", .type = T::kByte, .offset = 1464,
     .number = NUM(Ref(c.loopEffectFollowsEffect)), .heading = "Sound"},

    // Save and load screen, first part.
    {.name = "save_screen.slot_size", .type = T::kI16, .offset = 1472, .components = 2,
     .number = NUM(SizeRef(c.saveScreen.slotSize, k)), .heading = "Save and load screen"},
    {.name = "save_screen.first_slot", .type = T::kI16, .offset = 1476, .components = 2,
     .number = NUM(PointRef(c.saveScreen.firstSlot, k))},
    {.name = "save_screen.slot_step", .type = T::kI16, .offset = 1480, .components = 2,
     .number = NUM(PointRef(c.saveScreen.slotStep, k))},
    {.name = "save_screen.text_origin", .type = T::kI16, .offset = 1484, .components = 2,
     .number = NUM(PointRef(c.saveScreen.textOrigin, k))},
    {.name = "save_screen.tab_size", .type = T::kI16, .offset = 1488, .components = 2,
     .number = NUM(SizeRef(c.saveScreen.tabSize, k))},
    {.name = "save_screen.first_tab", .type = T::kI16, .offset = 1492, .components = 2,
     .number = NUM(PointRef(c.saveScreen.firstTab, k))},
    {.name = "save_screen.tab_step", .type = T::kI16, .offset = 1496, .components = 2,
     .number = NUM(PointRef(c.saveScreen.tabStep, k))},
    {.name = "save_screen.thumbnail_per_slot", .type = T::kByte, .offset = 1500,
     .number = NUM(Ref(c.saveScreen.thumbnailPerSlot))},
    {.name = "save_screen.thumbnail_size", .type = T::kI16, .offset = 1504, .components = 2,
     .number = NUM(SizeRef(c.saveScreen.thumbnailSize, k))},
    {.name = "save_screen.thumbnail_position", .type = T::kI16, .offset = 1508, .components = 2,
     .number = NUM(PointRef(c.saveScreen.thumbnailPosition, k))},
    {.name = "save_screen.back_button", .type = T::kI16, .offset = 1512, .components = 4,
     .number = NUM(RectRef(c.saveScreen.backButton, k))},
    {.name = "save_screen.delete_button", .type = T::kI16, .offset = 1520, .components = 4,
     .number = NUM(RectRef(c.saveScreen.deleteButton, k))},
    {.name = "save_screen.columns", .type = T::kByte, .offset = 1528, .conversion = kDefault, .zeroDefault = 2,
     .number = NUM(Ref(c.saveScreen.columns))},
    {.name = "save_screen.rows", .type = T::kByte, .offset = 1529, .conversion = kDefault, .zeroDefault = 5,
     .number = NUM(Ref(c.saveScreen.rows))},
    {.name = "save_screen.pages", .type = T::kByte, .offset = 1530, .number = NUM(Ref(c.saveScreen.pages))},
    {.name = "save_screen.auto_save_page", .type = T::kByte, .offset = 1531,
     .number = NUM(Ref(c.saveScreen.autoSavePage))},
    {.name = "save_screen.quick_save_page", .type = T::kByte, .offset = 1532,
     .number = NUM(Ref(c.saveScreen.quickSavePage))},
    {.name = "save_screen.columns_first", .type = T::kByte, .offset = 1533,
     .number = NUM(Ref(c.saveScreen.columnsFirst))},
    {.name = "save_screen.title_length", .type = T::kByte, .offset = 1534,
     .number = NUM(Ref(c.saveScreen.titleLength))},
    {.name = "save_screen.title_pitch", .type = T::kByte, .offset = 1535, .number = NUM(Ref(c.saveScreen.titlePitch))},

    // Option defaults and volumes.
    {.name = "option.window_opacity", .type = T::kByte, .offset = 1544, .number = NUM(Ref(c.defaultWindowOpacity)),
     .heading = "Option defaults (the player's settings start from these)"},
    {.name = "volumes", .type = T::kByte, .offset = 1545, .components = 5, .number = NUM(Ref(c.defaultVolumes[k]))},
    {.name = "system_panel_layout", .type = T::kI16, .offset = 1552, .count = 7, .stride = 2,
     .number = NUM(Ref(c.panelLayout[i]))},
    {.name = "option.screen_state", .type = T::kByte, .offset = 1568, .number = NUM(Ref(c.defaultScreenState))},
    {.name = "option.right_click", .type = T::kByte, .offset = 1569, .number = NUM(Ref(c.rightClickAction))},
    {.name = "option.click_keeps_voice", .type = T::kByte, .offset = 1570, .number = NUM(Ref(c.clickKeepsVoice))},
    {.name = "option.read_text_colour", .type = T::kByte, .offset = 1571, .number = NUM(Ref(c.readTextColour))},
    {.name = "option.skip_after_choice", .type = T::kByte, .offset = 1572, .number = NUM(Ref(c.skipAfterChoice))},
    {.name = "option.wheel_opens_backlog", .type = T::kByte, .offset = 1573, .number = NUM(Ref(c.wheelOpensBacklog))},
    {.name = "option.sound_when_inactive", .type = T::kByte, .offset = 1574,
     .number = NUM(Ref(c.soundWhenInactive))},
    {.name = "option.window_tint", .type = T::kByte, .offset = 1576, .components = 3,
     .number = NUM(Ref(c.windowTint[k]))},
    {.name = "option.auto_speed", .type = T::kByte, .offset = 1579, .conversion = kDefault, .zeroDefault = 127,
     .number = NUM(Ref(c.autoSpeed))},
    {.name = "option.text_speed", .type = T::kByte, .offset = 1580, .conversion = kDefault, .zeroDefault = 100,
     .number = NUM(Ref(c.textSpeed))},
    {.name = "option.skip_kind", .type = T::kByte, .offset = 1581, .number = NUM(Ref(c.skipKind))},

    // Configuration screen, second part.
    {.name = "config_screen.rect", .type = T::kI16, .offset = 1600, .components = 4, .count = 9, .stride = 8,
     .firstIndex = 73, .number = NUM(RectRef(c.configScreen.rects[73 + i], k)),
     .heading = "Configuration screen, continued"},
    {.name = "config_screen.arrows", .type = T::kI16, .offset = 1672, .components = 6,
     .number = NUM(Pick(k, c.configScreen.arrows.left.x, c.configScreen.arrows.left.y, c.configScreen.arrows.right.x,
                        c.configScreen.arrows.right.y, c.configScreen.arrows.size.width,
                        c.configScreen.arrows.size.height))},

    // Save and load screen, second part.
    {.name = "save_screen.copy_button", .type = T::kI16, .offset = 1696, .components = 4,
     .number = NUM(RectRef(c.saveScreen.copyButton, k)), .heading = "Save and load screen, continued"},
    {.name = "save_screen.move_button", .type = T::kI16, .offset = 1704, .components = 4,
     .number = NUM(RectRef(c.saveScreen.moveButton, k))},
    {.name = "save_screen.previous_page_button", .type = T::kI16, .offset = 1712, .components = 4,
     .number = NUM(RectRef(c.saveScreen.previousPageButton, k))},
    {.name = "save_screen.next_page_button", .type = T::kI16, .offset = 1720, .components = 4,
     .number = NUM(RectRef(c.saveScreen.nextPageButton, k))},
    {.name = "save_screen.save_mode_button", .type = T::kI16, .offset = 1728, .components = 4,
     .number = NUM(RectRef(c.saveScreen.saveModeButton, k))},
    {.name = "save_screen.load_mode_button", .type = T::kI16, .offset = 1736, .components = 4,
     .number = NUM(RectRef(c.saveScreen.loadModeButton, k))},
    {.name = "save_screen.title_text", .type = T::kI16, .offset = 1744, .components = 2,
     .number = NUM(PointRef(c.saveScreen.titleText, k))},
    {.name = "save_screen.date_text", .type = T::kI16, .offset = 1748, .components = 2,
     .number = NUM(PointRef(c.saveScreen.dateText, k))},
    {.name = "save_screen.time_text", .type = T::kI16, .offset = 1752, .components = 2,
     .number = NUM(PointRef(c.saveScreen.timeText, k))},
    {.name = "save_screen.title_text_size", .type = T::kByte, .offset = 1758,
     .number = NUM(Ref(c.saveScreen.titleTextSize))},
    {.name = "save_screen.date_text_size", .type = T::kByte, .offset = 1759,
     .number = NUM(Ref(c.saveScreen.dateTextSize))},
    {.name = "save_screen.latest_marker", .type = T::kI16, .offset = 1760, .components = 2,
     .number = NUM(PointRef(c.saveScreen.latestMarker, k))},

    // Backlog screen.
    {.name = "backlog.bar", .type = T::kI16, .offset = 1792, .components = 2, .number = NUM(PointRef(c.backlog.bar, k)),
     .heading = "Backlog screen"},
    {.name = "backlog.thumb_travel", .type = T::kI16, .offset = 1796, .components = 2,
     .number = NUM(Pick(k, c.backlog.thumbTravelStart, c.backlog.thumbTravelLength))},
    {.name = "backlog.thumb_x", .type = T::kI16, .offset = 1800, .number = NUM(Ref(c.backlog.thumbX))},
    {.name = "backlog.button_y", .type = T::kI16, .offset = 1802, .components = 2,
     .number = NUM(Pick(k, c.backlog.upButtonY, c.backlog.downButtonY))},
    {.name = "backlog.button_x", .type = T::kI16, .offset = 1806, .number = NUM(Ref(c.backlog.buttonX))},
    {.name = "backlog.text_area", .type = T::kI16, .offset = 1808, .components = 2,
     .number = NUM(SizeRef(c.backlog.textArea, k))},
    {.name = "backlog.text_position", .type = T::kI16, .offset = 1812, .components = 2,
     .number = NUM(PointRef(c.backlog.textPosition, k))},
    {.name = "backlog.line_pitch", .type = T::kI16, .offset = 1816, .number = NUM(Ref(c.backlog.linePitch))},
    {.name = "backlog.voice_icon_x", .type = T::kI16, .offset = 1818, .number = NUM(Ref(c.backlog.voiceIconX))},
    {.name = "backlog.entry_gap", .type = T::kByte, .offset = 1820, .number = NUM(Ref(c.backlog.entryGap))},

    {.name = "text_colours", .type = T::kU32, .offset = 1824, .count = 8, .stride = 4, .conversion = kColour,
     .number = NUM(Ref(c.textColours[i])), .heading = "Text colours (0xRRGGBB; colour 0 = 0 uses the built-in ones)"},
    {.name = "key_disable", .type = T::kByte, .offset = 1856, .count = 6, .stride = 1,
     .number = NUM(Ref(c.keyDisable[i])), .heading = "Keys and choices"},
    {.name = "choice_layout", .type = T::kI16, .offset = 1872, .count = 2, .stride = 2,
     .number = NUM(Ref(c.choiceLayout[i]))},
    {.name = "choice_options", .type = T::kByte, .offset = 1876, .count = 2, .stride = 1,
     .number = NUM(Ref(c.choiceOptions[i]))},

    // Configuration screen, optional per-character block.
    {.name = "config_screen.extended.arrows", .type = T::kI16, .offset = 1984, .components = 4,
     .number = NUM(Pick(k, c.configScreen.extendedArrows.left.x, c.configScreen.extendedArrows.left.y,
                        c.configScreen.extendedArrows.right.x, c.configScreen.extendedArrows.right.y)),
     .heading = "Configuration screen, per-character block (used when config_screen.extended is not 0)"},
    {.name = "config_screen.extended.arrow_size", .type = T::kByte, .offset = 1992, .components = 2,
     .number = NUM(SizeRef(c.configScreen.extendedArrows.size, k))},
    {.name = "config_screen.extended", .type = T::kByte, .offset = 2000, .number = NUM(Ref(c.configScreen.extended))},
    {.name = "config_screen.extended.slider_size", .type = T::kI16, .offset = 2001, .components = 2,
     .number = NUM(SizeRef(c.configScreen.extendedSlider, k))},
    {.name = "config_screen.extended.button_offset", .type = T::kI16, .offset = 2006, .components = 2,
     .number = NUM(PointRef(c.configScreen.extendedButtonOffset, k))},
    {.name = "config_screen.extended.button_size", .type = T::kByte, .offset = 2010, .components = 2,
     .number = NUM(SizeRef(c.configScreen.extendedButtonSize, k))},
    {.name = "voice_volumes", .type = T::kByte, .offset = 2016, .count = 32, .stride = 1,
     .number = NUM(Ref(c.voiceVolumes[i])), .heading = "Default voice volumes of characters 1 to 32"},
    {.name = "config_screen.extended.label", .type = T::kText, .offset = 2048, .width = 4, .count = 32, .stride = 8,
     .conversion = kUpper, .text = TXT(c.configScreen.extendedLabels[i]),
     .heading = "Configuration screen, per-character items"},
    {.name = "config_screen.extended.position", .type = T::kI16, .offset = 2052, .components = 2, .count = 32,
     .stride = 8, .number = NUM(PointRef(c.configScreen.extendedPositions[i], k))},
};

#undef NUM
#undef TXT

// Decodes one little-endian value. Signed types go through the matching narrow signed type so the
// sign bit spreads: bytes FE FF give 0xFFFE, which kI16 reads as -2 and kU16 as 65534. In the kU32
// case the uint32_t term makes the whole expression unsigned, so 0xFF000000 and above stay
// positive in the int64_t result. Texts are not read here and give 0.
int64_t ReadValue(const uint8_t* p, FieldType type) {
  switch (type) {
    case T::kByte: return p[0];
    case T::kSByte: return static_cast<int8_t>(p[0]);
    case T::kI16: return static_cast<int16_t>(p[0] | (p[1] << 8));
    case T::kU16: return p[0] | (p[1] << 8);
    case T::kU32: return static_cast<int64_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24));
    case T::kText: break;
  }
  return 0;
}

// Writes only the low bytes of value, least significant first, as many as the type's width, so
// anything wider is dropped: -2 as kI16 writes FE FF and 300 as kByte writes 0x2C. Callers pass
// numeric types only.
void WriteValue(uint8_t* p, FieldType type, int64_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  int width = type == T::kU32 ? 4 : (type == T::kI16 || type == T::kU16) ? 2 : 1;
  for (int b = 0; b < width; ++b) p[b] = static_cast<uint8_t>(bits >> (8 * b));
}

// ASCII letters to upper case; the second byte of a Shift-JIS character is left alone.
void UpperCaseSjis(std::string& text) {
  // A byte from 0x81 to 0x9F or from 0xE0 to 0xFC is taken as a Shift-JIS lead byte, and the byte
  // after it is skipped because trail bytes can fall in the a to z range. A lead 0x82 followed by
  // 0x61 keeps the 0x61, while plain ab becomes AB. A lead byte at the very end just ends the
  // loop.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      text[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
}

}  // namespace

// The span views the static table itself, so pointers to its fields, such as the ones the text
// form's name index keeps, stay valid for the whole run of the program.
std::span<const ConfigField> ConfigFields() { return kFields; }

// Texts use the field's own width. Number types have fixed widths and ignore the width member,
// which the table leaves at 0 for them.
int ValueWidth(const ConfigField& field) {
  switch (field.type) {
    case T::kText: return field.width;
    case T::kByte:
    case T::kSByte: return 1;
    case T::kI16:
    case T::kU16: return 2;
    case T::kU32: return 4;
  }
  return 0;
}

// The last element starts (count - 1) * stride bytes in and holds components values. quick_button,
// with 16 elements of two kI16 values at stride 4, spans 15 * 4 + 2 * 2 = 64 bytes, 624 through
// 687. With count 1 the stride drops out, so single-element rows leave it at 0.
int FieldExtent(const ConfigField& field) {
  return (field.count - 1) * field.stride + field.components * ValueWidth(field);
}

// A numeric field of one value per element is never indexed, even with a firstIndex, so positions
// is one line of 15 numbers. A field with one element and no firstIndex is not indexed either, so
// volumes is one line of five numbers. Otherwise repeating or firstIndex fields get one line per
// element: default_name becomes default_name.1 to .4, and the single rectangle at 736 becomes
// config_screen.rect.72.
bool IsIndexedField(const ConfigField& field) {
  bool listLine = field.type != T::kText && field.components == 1;
  return !listLine && (field.count > 1 || field.firstIndex > 0);
}

// N grows by indexStep per element. For the rectangles at offset 1218 (firstIndex 48, indexStep 4,
// stride 34), element 2 is config_screen.rect.56 and lies at byte 1218 + 2 * 34 = 1286. The four
// interleaved rows starting at 48, 49, 50 and 51 therefore never produce the same number.
int ElementIndex(const ConfigField& field, int element) { return field.firstIndex + element * field.indexStep; }

// Unsigned types and kText give 0. Together with TypeMax this is the range the text form accepts
// for each number.
int64_t TypeMin(FieldType type) {
  switch (type) {
    case T::kSByte: return -128;
    case T::kI16: return -32768;
    default: return 0;
  }
}

// A 64-bit return lets kU32 state 0xFFFFFFFF as a positive bound. kText gives 0, since texts are
// limited by byte width instead.
int64_t TypeMax(FieldType type) {
  switch (type) {
    case T::kByte: return 255;
    case T::kSByte: return 127;
    case T::kI16: return 32767;
    case T::kU16: return 65535;
    case T::kU32: return 0xFFFFFFFFll;
    case T::kText: break;
  }
  return 0;
}

// Walks the table in file order. Element e of a field starts at offset + e * stride, and component
// k lies a further k * width bytes on. The image must reach the last field, which starts at 2052
// with 32 elements of stride 8 and ends at byte 2304. Values are stored unconverted, so a zero
// save_screen.columns stays 0 until ApplyFieldConversions runs.
void ReadConfigFields(const uint8_t* image, GameConfig& config) {
  for (const ConfigField& field : kFields) {
    int width = ValueWidth(field);
    for (int e = 0; e < field.count; ++e) {
      // The stride is in bytes, so a one-value kI16 list uses stride 2. The config-screen label
      // rows use stride 12 to step over the 8-byte rectangle that follows each 4-byte label.
      const uint8_t* base = image + field.offset + e * field.stride;
      if (field.type == T::kText) {
        int length = 0;
        while (length < width && base[length] != 0) ++length;
        // A text stops at its first NUL or at the width, whichever comes first, so a 4-byte label
        // holding four letters has no terminator and is still read whole.
        field.text(config, e).assign(reinterpret_cast<const char*>(base), length);
        continue;
      }
      // Each value goes through NumberRef::Set, which narrows it to an int or a uint32_t according
      // to the member the accessor points at.
      for (int k = 0; k < field.components; ++k) field.number(config, e, k).Set(ReadValue(base + k * width, field.type));
    }
  }
}

// Mirrors ReadConfigFields over the same offsets. Bytes that no field names, such as 592 to 595
// between name_plate.no_picture and name_plate.offset, are never written, so they keep whatever
// the caller put there.
void WriteConfigFields(const GameConfig& config, uint8_t* image) {
  // The accessors hand out references into the record; they are only read here.
  GameConfig& source = const_cast<GameConfig&>(config);
  for (const ConfigField& field : kFields) {
    int width = ValueWidth(field);
    for (int e = 0; e < field.count; ++e) {
      uint8_t* base = image + field.offset + e * field.stride;
      if (field.type == T::kText) {
        const std::string& text = field.text(source, e);
        // Texts are copied byte for byte and the rest of the width is filled with zeros. A text
        // exactly as long as the width gets no NUL, and a longer one is cut at the width.
        for (int b = 0; b < width; ++b) base[b] = b < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[b]) : 0;
        continue;
      }
      // WriteValue truncates each number to its type, so a value outside TypeMin..TypeMax wraps
      // here rather than being refused.
      for (int k = 0; k < field.components; ++k) WriteValue(base + k * width, field.type, field.number(source, e, k).Get());
    }
  }
}

// Works on a config already filled, typically by ReadConfigFields. Every conversion leaves its own
// result unchanged: upper case stays upper, colours already carry the top byte, and every
// zeroDefault in the table is nonzero. Running it twice therefore gives the same values as running
// it once.
void ApplyFieldConversions(GameConfig& config) {
  for (const ConfigField& field : kFields) {
    // Most fields carry no conversion and are skipped whole.
    if (field.conversion == FieldConversion::kNone) continue;
    for (int e = 0; e < field.count; ++e) {
      if (field.type == T::kText) {
        // Only kUpperCase applies to texts; any other conversion on a text field does nothing.
        if (field.conversion == FieldConversion::kUpperCase) UpperCaseSjis(field.text(config, e));
        continue;
      }
      for (int k = 0; k < field.components; ++k) {
        NumberRef value = field.number(config, e, k);
        if (field.conversion == FieldConversion::kOpaqueColour) {
          // 0x336699 becomes 0xFF336699. A colour of 0 becomes 0xFF000000 as well, because the top
          // byte is set whatever the value.
          value.Set(value.Get() | 0xFF000000ll);
        } else if (field.conversion == FieldConversion::kZeroDefault && value.Get() == 0) {
          value.Set(field.zeroDefault);
        }
      }
    }
  }
}

}  // namespace tova
