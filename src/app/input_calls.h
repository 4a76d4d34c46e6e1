// The calls the input router and the message window make into subsystems that live elsewhere:
// confirmations, system screens, choices, the viewer, sound, scene presentations and script
// jumps. Each owner installs its operation here; the shipped default of a subsystem that is not
// part of the engine yet does nothing and takes nothing, so the rest of the routing still works.
#pragma once
#include <string>

namespace tova {

struct Engine;

struct InputCalls {
  // Confirmation panel and system menu.
  void (*panelClick)(Engine&, int buttons);
  void (*panelHover)(Engine&);
  bool (*systemMenuClick)(Engine&, int buttons);  // the system bar and the right-click action
  void (*systemMenuHover)(Engine&);
  void (*askPlayer)(Engine&, int kind);           // opens a confirmation of that kind
  void (*setScreenMode)(Engine&, int mode);       // 0 window, 1 full screen, 2 maximised

  // Backlog and history.
  void (*openBacklog)(Engine&);
  void (*backlogClick)(Engine&, int buttons);
  void (*backlogRelease)(Engine&, int buttons);
  void (*backlogHover)(Engine&);
  void (*backlogWheel)(Engine&);
  void (*openHistory)(Engine&);
  void (*historyClick)(Engine&, int buttons);
  void (*historyScroll)(Engine&);                 // by wheelNotches

  // Configuration, save and load.
  void (*openConfig)(Engine&);
  void (*configClick)(Engine&, int buttons);
  void (*configHover)(Engine&);
  void (*openSaveScreen)(Engine&);
  void (*openLoadScreen)(Engine&);
  void (*saveLoadClick)(Engine&, int buttons);
  void (*saveLoadHover)(Engine&);
  void (*quickSave)(Engine&);
  void (*quickLoad)(Engine&);

  // Dictionary and map screen.
  void (*openDictionary)(Engine&);
  void (*dictionaryClick)(Engine&, int buttons);
  void (*dictionaryRelease)(Engine&, int buttons);
  void (*dictionaryHover)(Engine&);
  void (*dictionaryWheel)(Engine&);
  void (*mapClick)(Engine&, int buttons);
  void (*mapRelease)(Engine&, int buttons);
  void (*mapHover)(Engine&);
  void (*mapWheel)(Engine&);

  // Choices and click maps.
  bool (*choiceOpen)(Engine&);                    // a choice or click map is on screen
  bool (*inputLocked)(Engine&);                   // the message parts' input lock
  void (*choiceClick)(Engine&, int buttons);
  void (*choiceHover)(Engine&);
  void (*clickMapClick)(Engine&, int buttons);

  // Viewer and staff roll.
  void (*viewerClick)(Engine&, int buttons);
  void (*viewerRelease)(Engine&, int buttons);
  void (*viewerHover)(Engine&);
  void (*viewerWheel)(Engine&);
  void (*staffRollClick)(Engine&, int buttons);
  void (*staffRollLine)(Engine&, const std::string& text);

  // Presentations: a click on a movie (lock 1) or a skippable presentation (lock 2).
  void (*stopMovie)(Engine&);
  void (*endSkippablePresentation)(Engine&);

  // Sound.
  void (*stopVoice)(Engine&);
  void (*playVoice)(Engine&, const std::string& name);
  void (*replayVoice)(Engine&);                   // the current line's voice again
  void (*playEffect)(Engine&, const std::string& name);
  void (*stopEffect)(Engine&);
  void (*playSystemSound)(Engine&, int number);   // "SSE%02d"
  void (*pauseAllSound)(Engine&);
  void (*resumeAllSound)(Engine&);

  // Scene.
  void (*setBackground)(Engine&, const std::string& name, int transition);
  void (*startTransition)(Engine&, int transition);
  // The script line of the last SPR command, which a backlog entry records.
  int (*lastSprLine)(Engine&);

  // Script: starts the named script from its beginning after a reset; false when it is missing.
  bool (*runScriptFromStart)(Engine&, const std::string& name);
};

// The calls as the engine ships them (see app/input_calls.cpp).
InputCalls DefaultInputCalls();

}  // namespace tova
