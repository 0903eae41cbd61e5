/* The scene table, written once: which scene owns which beats, and the routines that step and
   draw it. Every reader defines TIMELINE_SCENE, includes this file and undefines it: the
   timeline (timeline/Timeline.h: the scenes, their beats, SceneAtBeat) and the frame step
   (host/FrameStep.cpp: the routines, declared in scenes/Scenes.h).

     TIMELINE_SCENE(NAME, FIRST_BEAT, STEP, DRAW)
         the scene TimelineScene::NAME owns the beats from FIRST_BEAT up to the next row's
         (the last row, End, draws nothing: there the presentation ends); STEP moves the world
         for a frame (NoSceneStep for a scene that moves nothing), DRAW draws it (NoSceneDraw
         for End). Rows in beat order.                                                       */

TIMELINE_SCENE(Opening,  0.0,   NoSceneStep,       DrawOpeningScene)
TIMELINE_SCENE(HillRoad, 8.0,   StepHillRoadScene, DrawHillRoadScene)
TIMELINE_SCENE(Party,    56.0,  StepPartyScene,    DrawPartyScene)
TIMELINE_SCENE(Closing,  256.0, NoSceneStep,       DrawClosingScene)
TIMELINE_SCENE(End,      270.0, NoSceneStep,       NoSceneDraw)
