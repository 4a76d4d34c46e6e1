// The interpreter's handlers of the scene commands: each reads its record's operands as the
// compiler wrote them and calls the scene operation.
#pragma once
#include "script/record.h"

namespace tova {

struct Engine;

namespace interp {

StepEnd HandleBg(Engine&, Record&);        // BG, GRA
StepEnd HandleBgKeep(Engine&, Record&);    // BGKEEP
StepEnd HandleSpr(Engine&, Record&);       // SPR
StepEnd HandleClrs(Engine&, Record&);      // CLRS, CLRB
StepEnd HandleChar(Engine&, Record&);      // CHAR
StepEnd HandleDelChar(Engine&, Record&);   // DEL_CHAR
StepEnd HandlePosSpr(Engine&, Record&);    // POS_SPR
StepEnd HandleSlideSpr(Engine&, Record&);  // IN_SPR, OUT_SPR, MOV_SPR
StepEnd HandleTransSpr(Engine&, Record&);  // TRANS_SPR
StepEnd HandleZoomSpr(Engine&, Record&);   // ZOOM_SPR
StepEnd HandleBring(Engine&, Record&);     // BRING
StepEnd HandleOvr(Engine&, Record&);       // OVR
StepEnd HandleObjSet(Engine&, Record&);    // OBJ_SET
StepEnd HandleObjDel(Engine&, Record&);    // OBJ_DEL
StepEnd HandleObjAnim(Engine&, Record&);   // OBJ_IN, OBJ_OUT, OBJ_MOV
StepEnd HandleObj(Engine&, Record&);       // OBJ
StepEnd HandleBgZoom(Engine&, Record&);    // BGZOOM

}  // namespace interp
}  // namespace tova
