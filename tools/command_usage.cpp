/*
 * Holds one usage sentence per command for the tools' messages, together with how its arguments
 * are counted (ArgumentForm) and the allowed count. The rows sit in a constexpr array indexed by
 * the Command value. A static_assert ties the array to commands.def at compile time, in both size
 * and order. Lookups are therefore plain array indexing, and block commands get their sentences by
 * name from BlockUsage.
 */
#include "tools/command_usage.h"

#include <array>

namespace tova::tool {

namespace {

using enum ArgumentForm;

// Each TOVA_COMMAND and TOVA_ALIAS line of commands.def expands to "+1", so the expression counts
// every name in the command table, aliases included.
constexpr int kCommandCount = 0
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) +1
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) +1
#include "script/commands.def"
    ;

// std::to_array deduces the array's length from the rows, so a row left out or added changes the
// size and trips the static_assert below. For kOwn rows, minArgs and maxArgs are not used for
// counting. For kFields rows they bound the number of fields, e.g. CHG_TW needs exactly eleven:
// the window picture plus ten numbers. Each row's position must equal its Command value.
constexpr auto kUsages = std::to_array<CommandUsage>({
    {Command::kBg, kFields, 1, 2, "BG expects a picture and a transition: @BG BG_ROOM,1"},
    {Command::kGra, kFields, 1, 2, "GRA expects a picture and a transition: @GRA BG_ROOM,1"},
    {Command::kBgKeep, kFields, 1, 2, "BGKEEP expects a picture and a transition: @BGKEEP BG_ROOM,1"},
    {Command::kSpr, kOwn, 0, 5, "SPR expects up to five characters and a transition: @SPR #A,#B,1"},
    {Command::kClrs, kFields, 1, 1, "CLRS expects a transition: @CLRS 1"},
    {Command::kClrb, kFields, 1, 1, "CLRB expects a transition: @CLRB 1"},
    {Command::kCv, kWhole, 1, 1, "CV expects a voice name: @CV V0001"},
    {Command::kSe, kFields, 1, 1, "SE expects an effect name: @SE SE_DOOR"},
    {Command::kSeLoop, kFields, 2, 2, "SELOOP expects an effect name and a slot: @SELOOP SE_RAIN,1"},
    {Command::kSeOff, kFields, 1, 1, "SEOFF expects a slot (0 for all): @SEOFF 0"},
    {Command::kXfade, kFields, 0, 0, "XFADE takes no arguments and does nothing: @XFADE"},
    {Command::kMusic, kFields, 1, 1, "MUSIC expects a piece number: @MUSIC 3"},
    {Command::kJmp, kWhole, 1, 1, "JMP expects a script, and a label after \":\": @JMP SCENE2:START"},
    {Command::kChain, kWhole, 1, 1, "CHAIN expects a script, and a label after \":\": @CHAIN SCENE2:START"},
    {Command::kCall, kWhole, 1, 1, "CALL expects a script, and a label after \":\": @CALL SUB:START"},
    {Command::kGo, kWhole, 1, 1, "GO expects a label of this script: @GO AGAIN"},
    {Command::kIf, kOwn, 1, 1, "IF expects a condition, then a command or a block: @IF V1=1 @JMP END2"},
    {Command::kElse, kOwn, 0, 0, "ELSE follows the block of an IF: @ELSE, then a command or a block"},
    {Command::kEnd, kFields, 0, 0, "END takes no arguments and ends the script (or returns from a CALL): @END"},
    {Command::kReturn, kFields, 0, 0, "RETURN takes no arguments and returns from a CALL: @RETURN"},
    {Command::kStop, kFields, 0, 0, "STOP takes no arguments: @STOP"},
    {Command::kShake, kFields, 3, 3, "SHAKE expects a kind, an amplitude and a duration: @SHAKE 0,10,80"},
    {Command::kWinOpen, kFields, 1, 1, "WIN_OPEN expects a mode number: @WIN_OPEN 1"},
    {Command::kWinClose, kFields, 1, 1, "WIN_CLOSE expects a mode number: @WIN_CLOSE 1"},
    {Command::kSleep, kFields, 1, 1, "SLEEP expects milliseconds: @SLEEP 1000"},
    {Command::kUntil, kOwn, 0, 1, "UNTIL expects CV, SE or nothing: @UNTIL CV"},
    {Command::kGameInit, kFields, 0, 0, "GAMEINIT takes no arguments: @GAMEINIT"},
    {Command::kLoop, kOwn, 0, 1, "LOOP expects a condition, then a block: @LOOP V1<3"},
    {Command::kBring, kOwn, 0, 4, "BRING expects up to four numbers, or FAST or SLOW: @BRING 1,0"},
    {Command::kTitle, kWhole, 1, 1, "TITLE expects a chapter title: @TITLE 第一章"},
    {Command::kSaveCtrl, kFields, 1, 1, "SAVECTRL expects 0 or 1: @SAVECTRL 1"},
    {Command::kMask, kWhole, 0, 1, "MASK expects a rule picture (none removes it): @MASK RULE_01"},
    {Command::kMap, kWhole, 1, 1, "MAP expects a map name: @MAP TOWN"},
    {Command::kDbgMode, kFields, 1, 1, "DBG_MODE expects a number and does nothing: @DBG_MODE 0"},
    {Command::kGameClr, kFields, 0, 0, "GAMECLR takes no arguments and marks the story as cleared: @GAMECLR"},
    {Command::kExitGame, kFields, 0, 0, "EXITGAME takes no arguments: @EXITGAME"},
    {Command::kLoad, kFields, 1, 1, "LOAD expects a save number (0 opens the load screen): @LOAD 0"},
    {Command::kCjmpName, kOwn, 0, 0, "CJMP expects a variable, then a block of cases: @CJMP V3"},
    {Command::kSetName, kFields, 2, 2, "SETNAME expects a prompt and a character number: @SETNAME 名前は？,1"},
    {Command::kConfig, kFields, 0, 0, "CONFIG takes no arguments: @CONFIG"},
    {Command::kViewer, kFields, 1, 1, "VIEWER expects a mode number: @VIEWER 0"},
    {Command::kOvr, kFields, 1, 2, "OVR expects a picture and a transition: @OVR FRAME,1"},
    {Command::kWatch, kOwn, 1, 2, "WATCH expects ON, OFF, or a slot and a variable, and does nothing: @WATCH ON"},
    {Command::kObjSet, kFields, 4, 5, "OBJ_SET expects an object number, a picture, x and y: @OBJ_SET 1,LEAF,100,200"},
    {Command::kObjDel, kFields, 1, 1, "OBJ_DEL expects an object number (-1 for all): @OBJ_DEL 1"},
    {Command::kObjIn, kFields, 5, 5, "OBJ_IN expects an object number and four numbers: @OBJ_IN 1,30,0,0,0"},
    {Command::kObjOut, kFields, 5, 5, "OBJ_OUT expects an object number and four numbers: @OBJ_OUT 1,30,0,0,0"},
    {Command::kObjMov, kFields, 5, 5, "OBJ_MOV expects an object number and four numbers: @OBJ_MOV 1,30,100,200,0"},
    {Command::kAnim, kWhole, 1, 1, "ANIM expects a movie name: @ANIM OPENING"},
    {Command::kMaintenance, kWhole, 0, 1, "MAINTENANCE expects a number and does nothing: @MAINTENANCE 0"},
    {Command::kBreak, kFields, 0, 0, "BREAK takes no arguments and leaves the case: @BREAK"},
    {Command::kMakeMask, kWhole, 1, 1, "MAKE_MASK expects a mask number: @MAKE_MASK 1"},
    {Command::kTwSet, kWhole, 1, 1, "TW_SET expects 0 or 1: @TW_SET 1"},
    {Command::kWeb, kWhole, 1, 1, "WEB expects an address: @WEB https://example.org/"},
    {Command::kFace, kFields, 0, 2, "FACE expects a face picture and a mode (none removes the face): @FACE FACE_A,4"},
    {Command::kVsync, kFields, 0, 0, "VSYNC takes no arguments: @VSYNC"},
    {Command::kObj, kFields, 3, 6, "OBJ expects an object number and two to five values: @OBJ 2,V10,5"},
    {Command::kSpecial, kFields, 1, 1, "SPECIAL expects a number and does nothing: @SPECIAL 0"},
    {Command::kScroll, kFields, 1, 3, "SCROLL expects a picture and two numbers: @SCROLL SKY,1,2"},
    {Command::kRollMode, kFields, 1, 3, "ROLLMODE expects a mode (0 stops), a line interval and a speed: @ROLLMODE 1,40,40"},
    {Command::kGraEntry, kWhole, 1, 1, "GRA_ENTRY expects a picture the viewer lists: @GRA_ENTRY CG01"},
    {Command::kGame, kFields, 0, 0, "GAME takes no arguments: @GAME"},
    {Command::kUpdate, kFields, 0, 1, "UPDATE expects a transition: @UPDATE 1"},
    {Command::kInSpr, kFields, 1, 4, "IN_SPR expects a place, a duration, x and y: @IN_SPR 0,30,0,0"},
    {Command::kOutSpr, kFields, 1, 4, "OUT_SPR expects a place, a duration, x and y: @OUT_SPR 0,30,0,0"},
    {Command::kMovSpr, kFields, 1, 4, "MOV_SPR expects a place, a duration, x and y: @MOV_SPR 0,30,100,0"},
    {Command::kClick, kFields, 0, 0, "CLICK takes no arguments and waits for a click: @CLICK"},
    {Command::kCls, kFields, 0, 0, "CLS takes no arguments and clears the page: @CLS"},
    {Command::kPosSpr, kFields, 4, 4, "POS_SPR expects a place and three numbers: @POS_SPR 0,0,0,0"},
    {Command::kMfade, kFields, 2, 2, "MFADE expects a duration and a rule picture: @MFADE 500,RULE_01"},
    {Command::kChar, kFields, 4, 4, "CHAR expects a slot, a picture, x and y: @CHAR 0,CHR_A,100,0"},
    {Command::kDelChar, kFields, 1, 1, "DEL_CHAR expects a slot (-1 for all): @DEL_CHAR 0"},
    {Command::kMemClr, kFields, 0, 0, "MEMCLR takes no arguments: @MEMCLR"},
    {Command::kMulti, kFields, 1, 1, "MULTI expects an effect name: @MULTI SE_BELL"},
    {Command::kChgTw, kFields, 11, 11,
     "CHG_TW expects a window picture and ten numbers: @CHG_TW WIN2,0,500,130,40,1020,160,100,-44,0,0"},
    {Command::kTwMode, kFields, 1, 1, "TW_MODE expects a mode number: @TW_MODE 1"},
    {Command::kTransSpr, kFields, 2, 2, "TRANS_SPR expects a place and an alpha: @TRANS_SPR 0,128"},
    {Command::kZoomSpr, kFields, 2, 3, "ZOOM_SPR expects a place and a zoom: @ZOOM_SPR 0,256"},
    {Command::kDict, kFields, 1, 1, "DICT expects a dictionary entry number: @DICT 3"},
    {Command::kSaveThmb, kFields, 0, 1, "SAVE_THMB expects a picture (none: the screen): @SAVE_THMB CG01"},
    {Command::kLpSeFo, kFields, 2, 2, "LPSEFO expects a length and a slot: @LPSEFO 1000,1"},
    {Command::kBgZoom, kFields, 4, 4, "BGZOOM expects a zoom, a duration, x and y: @BGZOOM 512,60,640,360"},
    {Command::kLpSeFi, kFields, 3, 3, "LPSEFI expects an effect name, a length and a slot: @LPSEFI SE_RAIN,1000,1"},
    {Command::kLpSeXf, kFields, 2, 2, "LPSEXF expects an effect name and a length: @LPSEXF SE_WIND,1000"},
});

// Runs only during compilation. It requires one row per command name and row i to carry the
// command whose value is i, which is what lets UsageOf skip any search.
constexpr bool InTableOrder() {
  if (static_cast<int>(kUsages.size()) != kCommandCount) return false;
  for (size_t i = 0; i < kUsages.size(); ++i) {
    // A row moved or inserted in the middle shifts every later row, so the first one out of place
    // fails here.
    if (static_cast<size_t>(kUsages[i].command) != i) return false;
  }
  return true;
}
// Adding a command to commands.def without a matching row, at the same place, stops the build
// here.
static_assert(InTableOrder(), "one usage row per command name, in the command table's order");

}  // namespace

// Returns a view of the static array, valid for the program's whole run.
std::span<const CommandUsage> CommandUsages() { return kUsages; }

// Indexes directly without a range check. The command must be a value the table defines, which the
// static_assert makes index its own row.
const CommandUsage& UsageOf(Command command) { return kUsages[static_cast<size_t>(command)]; }

// Compares the exact upper-case name.
const char* BlockUsage(std::string_view name) {
  if (name == "SELECT") return "SELECT expects a block of cases the player chooses from: @SELECT, then { <case ... }";
  if (name == "SWITCH") return "SWITCH expects a block of cases with conditions: @SWITCH, then { <(V1=1) ... }";
  if (name == "CLICKMAP") return "CLICKMAP expects a section of _MAP, then a block of cases: @CLICKMAP TOWN";
  // Any name other than the three above, unknown names included, gets the CJMP sentence.
  return "CJMP expects a variable, then a block of cases: @CJMP V3";
}

}  // namespace tova::tool
