// The S and G variables the engine itself reads or writes, by name, and the presentation lock.
// S (id 53000 + n) belongs to the story and is saved with each game; G (id 55000 + n) holds the
// player's settings and global counters. Engine code reaches them as SVar(engine, svar::kName) and
// GVar(engine, gvar::kName) (app/engine.h), never by a raw number.
#pragma once

namespace tova {

namespace svar {
constexpr int kSaveControl = 0;         // set by SAVECTRL: 0 all saves allowed .. 3 none
constexpr int kPlayContext = 1;         // 0 no game, 1 normal play, 2 a scene recollection
constexpr int kVoiceDucking = 2;        // loop effects lose this many tenths while a voice plays
constexpr int kTransitionsForced = 3;   // transitions run even while skipping, and cannot be skipped
constexpr int kNamesChanged = 6;        // a character name differs from its default: voices try "X" files;
                                        // also the selector of a CJMP without operand
constexpr int kNewGameMark = 7;         // set to 1 by every new game
constexpr int kStepSingly = 10;         // nonzero: the interpreter ends the frame's slice after every command
constexpr int kTransitionSpeed = 11;    // speed class of some transitions; 0 after each transition
constexpr int kPresentationHold = 12;   // how a running presentation holds the interpreter (PresentationHold)
constexpr int kWindowShown = 14;        // the message window counts as shown (TW_SET)
constexpr int kColourFilter = 15;       // picture tint; 0 after JMP, CHAIN and CALL
constexpr int kRefreshHz = 16;          // display refresh rate
constexpr int kMusicOnce = 17;          // the music plays once instead of looping
constexpr int kOverlayDepth = 18;       // 0 above the characters, 1 below them, 2 above the window
constexpr int kTransitionStarted = 19;  // 0 whenever a transition starts
constexpr int kAutoPreset = 20;         // auto mode forced by the script; 0 after JMP, CHAIN and CALL
constexpr int kTextColour0 = 30;        // S30..S37: text colours
constexpr int kReadTextColour = 31;     // text colour of an already-read line
constexpr int kChoiceColour = 32;       // normal choice text
constexpr int kChoiceHoverColour = 33;  // hovered choice text
constexpr int kTextColours = 8;
constexpr int kPatchArchives = 40;      // S40 + n: patch archive n was opened (n = 1..9)
constexpr int kStacking = 50;           // line-up stacking pattern
constexpr int kBringCount = 52;
constexpr int kPositions = 70;          // S70..S84: the 15 x-positions of the character places
constexpr int kPositionCount = 15;
constexpr int kLineupAlpha = 95;        // S95..S99, x 256
constexpr int kLineupOffsetX = 100;     // S100..S104, x 256
constexpr int kLineupOffsetY = 105;     // S105..S109, x 256
constexpr int kWideMode = 150;          // 0 off, 1 armed, 2 active, 3 release requested
constexpr int kWideZoom = 151;          // per mille x 256
constexpr int kWideSteps = 152;
constexpr int kWideCentreX = 153;       // x 256
constexpr int kWideCentreY = 154;
constexpr int kWideWidth = 155;
constexpr int kWideHeight = 156;
constexpr int kWideTargetX = 157;       // x 256
constexpr int kWideTargetY = 158;
constexpr int kWideStepX = 159;
constexpr int kWideStepY = 160;
constexpr int kWideStepZoom = 161;
constexpr int kEndTextX = 182;          // end of the text, for the click-wait icon
constexpr int kEndTextY = 183;
constexpr int kWindowX = 184;
constexpr int kWindowY = 185;
constexpr int kTextOffsetX = 186;
constexpr int kTextOffsetY = 187;
constexpr int kTextWidth = 188;
constexpr int kTextHeight = 189;
constexpr int kCharsPerLine = 190;      // full-width characters
constexpr int kLines = 191;
constexpr int kPitchX = 192;            // pixels per full-width character
constexpr int kPitchY = 193;            // line pitch
constexpr int kPlateX = 194;            // name plate offset
constexpr int kPlateY = 195;
constexpr int kObjects = 200;           // S200..S455, eight per object
constexpr int kCallDepth = 800;
constexpr int kBlockDepth = 801;
constexpr int kRecordOffset = 802;      // code offset of the record being executed
constexpr int kWindowMode = 803;        // 0 normal, 1 full-screen text, 2 custom
constexpr int kSavedGameMode = 805;    // copies of the game mode and wait state made when a game is saved
constexpr int kSavedWaitState = 806;
constexpr int kSpriteCount = 807;       // the line-up count when a game is saved; -1 free placement
constexpr int kCurrentMusic = 808;
constexpr int kLineRead = 809;          // the current message line was read before
constexpr int kReturnPositions = 820;   // S820..S829, written when a game is saved
constexpr int kReturnBlockDepths = 830; // S830..S839
constexpr int kBlockExits = 840;        // S840..S849
constexpr int kSavedLine = 850;         // line of the record last started
}  // namespace svar

namespace gvar {
constexpr int kCharacterVolumes = 10;   // G10..G41: voice volume of characters 1..32
constexpr int kCharacterVolumeCount = 32;
constexpr int kWindowTintB = 46;        // message window tint
constexpr int kWindowTintG = 47;
constexpr int kWindowTintR = 48;
constexpr int kWindowTintOn = 49;
constexpr int kBold = 52;               // message font bold
constexpr int kFontSize = 53;           // message font size: 0 normal, 1 large (+2), 2 small (-2)
constexpr int kReadColour = 54;         // already-read lines in the second text colour
constexpr int kKeepSkipAfterChoice = 55;
constexpr int kWheelBacklog = 56;       // wheel up opens the backlog screen (else the in-window history)
constexpr int kSoundWhenInactive = 57;
constexpr int kTextSpeed = 58;
constexpr int kSkipVoiceArchive2 = 59;
constexpr int kInstantText = 61;        // text display option when there is no text speed item
constexpr int kFastEffects = 62;        // effects run at skip speed and timed waits are ignored
constexpr int kClickKeepsVoice = 63;
constexpr int kPictureCacheSaving = 64; // the picture cache is limited to half its size
constexpr int kSkipKind = 65;           // 2 also skips unread text
constexpr int kRightClickAction = 66;
constexpr int kWindowOpacity = 67;
constexpr int kAutoSpeed = 69;
constexpr int kVoiceGroupMutes = 70;    // G70..G85: voice groups 1..16 off
constexpr int kOptionSelectors = 86;    // G86..G89: the four game-defined option groups
constexpr int kMasterVolume = 90;
constexpr int kMusicVolume = 91;
constexpr int kVoiceVolume = 92;
constexpr int kEffectVolume = 93;
constexpr int kLoopEffectVolume = 94;
constexpr int kMusicOff = 95;
constexpr int kVoiceOff = 96;
constexpr int kEffectOff = 97;
constexpr int kLoopEffectsOff = 98;
}  // namespace gvar

// Values of S12: which presentation locks stop the interpreter.
// E flags (id 50000 + n) the engine itself sets; they live in the global file.
namespace eflag {
constexpr int kGameCleared = 999;  // set by GAMECLR: the game has been played to an end
}  // namespace eflag

namespace presentation_hold {
constexpr int kEveryLock = 0;      // any lock holds the script
constexpr int kUnlessRebuilt = 1;  // every lock but kRebuilt holds it
}  // namespace presentation_hold

// What holds the screen while a presentation runs; the script does not step while it is not kNone.
enum class PresentationLock {
  kNone = 0,
  kUnskippable = 1,  // a movie, a shake or an unskippable transition
  kSkippable = 2,    // a transition or timed fade a click may end
  kRebuilt = 3,      // a lock that was in place when the scene was rebuilt
};

}  // namespace tova
