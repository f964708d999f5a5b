#!/usr/bin/env python3
"""Writes the disguise mechanic template (mechanics/MainMechanic.json), the main mechanic the start-up scene
starts.

    tools/content/make_disguise_mechanic.py [CONTENT_DIR]
"""
from contentlib import *  # noqa: F401,F403

FULL = {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0.5, 0.5], 'sizeDelta': [0, 0], 'anchoredPosition': [0, 0]}
mech = {'kind': 'template', 'name': 'MainMechanic', 'components': [
    comp('MainMechanic', levelGroups=['groups/Park.json', 'groups/Warehouse.json', 'groups/Museum.json'],
         levelParentObject='Levels', baseMechanicCanvas='MechanicCanvas', player='Thief'),
    comp('LevelMusic', casualMusic=['audio/links/CasualLoop.json'], bonusMusic=['audio/links/BonusLoop.json'],
         isBonusLevel=False)],
    'children': [
        {'name': 'Levels'},
        {'name': 'StartPosition', 'transform': {'localPosition': [0, 0, -2]}},
        {'name': 'StartPoint', 'transform': {'localPosition': [0, 0, 31]}},
        {'template': 'characters/Thief.json', 'name': 'Thief', 'transform': {'localPosition': [0, 0, -2]},
         'overrides': [{'component': 'PlayerController', 'fields': {'startPosition': 'StartPosition',
                                                                   'moveModule': {'startPoint': 'StartPoint'}}}]},
        {'name': 'MechanicCanvas', 'transform': FULL, 'components': [
            comp('Canvas', renderMode='ScreenSpaceOverlay', sortingOrder=1),
            comp('MainMechanicCanvas', mainStartScreen='MechanicCanvas/MainStartScreen', firstStartScreen='MechanicCanvas/FirstStartScreen',
                 failScreenUI='ui/LoseScreen.json', finishScreenPlace='MechanicCanvas/Screens', finishDelay=1.0,
                 tutorialPlace='MechanicCanvas/Hints', thisCanvasComponent='MechanicCanvas', succesTaptic={'tapticMode': 'Success'},
                 baseButtonTemplate='MechanicCanvas/Pickers', levelProcess='MechanicCanvas/RouteBar',
                 proccessAnimation='MechanicCanvas'),
            comp('ClipPlayer', playAutomatically=False, clips=['clips/ProccessStart.json', 'clips/ProccessEnd.json'])],
         'children': [
             {'template': 'ui/RouteBar.json', 'name': 'RouteBar'},
             {'name': 'Pickers', 'transform': FULL},
             {'template': 'ui/StartScreen.json', 'name': 'FirstStartScreen',
              'overrides': [{'path': 'Hint', 'component': 'Text', 'fields': {'text': 'TAP TO START'}}]},
             {'template': 'ui/StartScreen.json', 'name': 'MainStartScreen'},
             {'name': 'Screens', 'transform': FULL},
             {'name': 'Hints', 'transform': FULL},
         ]},
    ]}
write_obj('mechanics/MainMechanic.json', mech, '''The main mechanic, started by scenes/Main.json: the disguise mechanic on the main levels (groups/Park,
Warehouse and Museum) with the real mechanic, level and canvas classes.
  Levels         where the level templates are instantiated
  StartPosition  where the thief is put back when a level unloads
  StartPoint     the thief's first target in every level: 1 m past the first stage's volume (every route
                 starts the same way, see tools/levels/make_levels.py)
  MechanicCanvas the canvas: route bar (clips "ProccessStart" / "ProccessEnd" on the canvas's clip player),
                 the parent of the stages' disguise pickers, start screens, the place of the result screens
  Thief          the thief of every level (characters/Thief.json), put back at StartPosition when a level
                 unloads and sent to StartPoint when one starts''')
print('wrote', os.path.normpath(ROOT))
