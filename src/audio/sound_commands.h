// The script's sound commands: CV, SE, SELOOP, SEOFF, MUSIC, MULTI, LPSEFI, LPSEFO, LPSEXF.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

StepEnd HandleCv(Engine& engine, Record& rec);
StepEnd HandleSe(Engine& engine, Record& rec);
StepEnd HandleSeLoop(Engine& engine, Record& rec);
StepEnd HandleSeOff(Engine& engine, Record& rec);
StepEnd HandleMusic(Engine& engine, Record& rec);
StepEnd HandleMulti(Engine& engine, Record& rec);
StepEnd HandleLpSeFi(Engine& engine, Record& rec);
StepEnd HandleLpSeFo(Engine& engine, Record& rec);
StepEnd HandleLpSeXf(Engine& engine, Record& rec);

}  // namespace tova
