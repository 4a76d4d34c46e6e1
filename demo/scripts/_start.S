; tova demo: the first script. It opens the title screen ("stitle"), where the story starts. The
; demo is a chain of scripts, each showing one side of the engine: the message window
; (TEXT_DEMO), choices and the click map (CHOICE_DEMO), the scene layers (SCENE_MEADOW,
; SCENE_PARK, SCENE_NIGHT, SCENE_VISTA), transitions (TRANSITION_DEMO), sound (SOUND_DEMO), a
; movie with sound (MOVIE_DEMO) and the staff roll (STAFF_ROLL), which comes back to the title.
; A file of the same name dropped on the window starts any one of them.
@JMP stitle
