// Operation codes of compiled records.
#pragma once
#include <cstdint>

namespace tova {

enum Opcode : uint8_t {
  kOpNop = 0,
  kOpText = 1,          // message line: string
  kOpKept = 2,          // "#" line or comment: string
  kOpBlank = 3,
  kOpPageWait = 4,
  kOpLineWait = 5,
  kOpAssign = 6,        // assignment code
  kOpLabel = 7,         // label index
  kOpBlockOpen = 8,     // block type, offset after the matching "}"
  kOpBlockClose = 9,    // block type, offset after "{" (or of the LOOP record)
  kOpCase = 10,         // string, condition code (or 0xFF alone)
  kOpPlayerName = 12,   // name number 0..3
  kOpSpeaker = 13,      // string
  kOpUnknown = 14,      // string: a command line that matched no command
  kOpBg = 16,
  kOpBgKeep = 17,
  kOpSpr = 18,
  kOpClrs = 19,
  kOpCv = 20,
  kOpSe = 21,
  kOpSeLoop = 22,
  kOpSeOff = 23,
  kOpXfade = 24,
  kOpMusic = 25,
  kOpJmp = 26,          // 0 JMP / 1 CHAIN, string
  kOpCall = 27,
  kOpGo = 28,
  kOpIf = 29,
  kOpElse = 30,
  kOpEnd = 31,
  kOpStop = 32,
  kOpSelect = 33,
  kOpClickMap = 34,
  kOpShake = 35,
  kOpWinOpen = 36,
  kOpWinClose = 37,
  kOpSleep = 38,
  kOpUntil = 39,
  kOpGameInit = 40,
  kOpLoop = 41,
  kOpSwitch = 42,
  kOpBring = 43,
  kOpTitle = 44,
  kOpSaveCtrl = 45,
  kOpMask = 46,
  kOpMap = 47,
  kOpDbgMode = 48,
  kOpGameClr = 49,
  kOpExitGame = 50,
  kOpLoad = 51,
  kOpCjmp = 52,
  kOpSetName = 53,
  kOpConfig = 54,
  kOpViewer = 55,
  kOpOvr = 56,
  kOpWatch = 57,
  kOpObjSet = 59,
  kOpObjDel = 60,
  kOpObjAnim = 61,      // 0 in, 1 out, 2 move
  kOpAnim = 65,
  kOpMaintenance = 66,
  kOpBreak = 67,
  kOpMakeMask = 68,
  kOpTwSet = 69,
  kOpWeb = 70,
  kOpFace = 71,
  kOpVsync = 72,
  kOpObj = 73,
  kOpSpecial = 74,
  kOpScroll = 75,
  kOpRollMode = 76,
  kOpGraEntry = 77,
  kOpGame = 78,
  kOpUpdate = 79,
  kOpInSpr = 80,
  kOpOutSpr = 81,
  kOpMovSpr = 82,
  kOpClick = 83,
  kOpCls = 84,
  kOpPosSpr = 85,
  kOpMfade = 86,
  kOpChar = 87,
  kOpDelChar = 88,
  kOpMemClr = 89,
  kOpMulti = 90,
  kOpChgTw = 91,
  kOpTwMode = 92,
  kOpTransSpr = 93,
  kOpZoomSpr = 94,
  kOpDict = 95,
  kOpSaveThmb = 96,
  kOpLpSeFo = 97,
  kOpBgZoom = 99,
  kOpLpSeFi = 100,
  kOpLpSeXf = 101,
};

// Block types carried by "{" and "}" records.
constexpr uint8_t kBlockPlain = 0;  // choice, switch or plain block
constexpr uint8_t kBlockIf = 1;
constexpr uint8_t kBlockLoop = 2;

// The name of an operation code as the disassembler shows it ("?" for codes nothing writes).
const char* OpcodeName(uint8_t code);

}  // namespace tova
