#!/usr/bin/env python3
"""Writes the first-run tutorial: its mechanic with the two characters, the skin screen and the step hints
(mechanics/TutorialMechanic.json), its one level (levels/Tutorial1.json, groups/Tutorial.json), the tutorial
thief and guard (characters/TutorialThief.json, watchers/TutorialGuard.json), the thief's tutorial animator and
the clips of the screens and the guard's head (clips/tutorial/), and the podiums of the skin choice.

    tools/content/make_tutorial.py [CONTENT_DIR]

The bodies are the main thief's and the main guard's (characters/Thief.json, watchers/Guard.json, read from the
content folder), without their game components; rerun this script after changing either.

The scene, in the mechanic's space (the level sits at its origin):
  the skin choice  both characters on podiums at z = -2.6, facing +z; the male one (skin 0) at x = +1 so that he
                   stands on the left of the skin camera, which looks back at them from z = 5.2
  the fly-in       the skin camera flies along its dolly track to the walking camera's place behind the chosen
                   thief (path position 4.1, the end of the fly-in, sits just past the fifth waypoint)
  the route        start, a speed zone (z 4..8), the stage widening (z 12..30) with the guard, the finish
                   (z 34..44, its volume at z 35..37): within the 50 units the thief walks from its spot
  the script       step 1 stops the thief about 4 m into the stage; the guard comes over from z = 24, stands
                   beside the bush, walks off to a spot just ahead and right of it (step 2), and after step 4
                   the thief walks 1.5 m, turns 50 degrees right to it and hits it 0.55 s in; the guard falls at 0.9 s
"""
import copy
import json
import re
from contentlib import *  # noqa: F401,F403


def load(rel):
    text = open(os.path.join(ROOT, rel)).read()
    return json.loads(re.sub(r'^\s*//.*$', '', text, flags=re.M))


def child(o, name):
    for c in o.get('children', []):
        if c.get('name') == name:
            return c
    raise KeyError(name)


def strip(o, types):
    """Drops the components of the given types from o and its children."""
    o['components'] = [c for c in o.get('components', []) if c['type'] not in types]
    if not o['components']:
        del o['components']
    for c in o.get('children', []):
        strip(c, types)


def rect(amin, amax, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(amin), 'anchorMax': list(amax), 'pivot': list(pivot),
            'sizeDelta': list(size), 'anchoredPosition': list(pos)}


FULL = rect((0, 0), (1, 1), (0, 0))
INK = [0.08, 0.09, 0.2, 1]


def text(s, size, color=(1, 1, 1, 1), outline=7):
    return comp('Text', text=s, fontSize=size, color=list(color), alignment='MiddleCenter', bold=True, raycastTarget=False,
                outlineColor=INK, outlineWidth=outline, shadowColor=[0, 0, 0, 0.35], shadowOffset=[0, -7])


def label(name, s, size, transform, active=None):
    d = {'name': name, 'transform': transform, 'components': [text(s, size)]}
    if active is not None:
        d['active'] = active
    return d


def button(path, transform, color, calls, children, active=None, extra=(), sound='Tap'):
    """A rounded button at `path` (from the mechanic's root) whose click plays `sound`, then makes `calls`."""
    name = path.split('/')[-1]
    d = {'name': name, 'transform': transform, 'components': [
        comp('Image', sprite='sprites/button.sprite.json', type='Sliced', color=list(color)),
        comp('Button', onClick=[{'target': path, 'method': 'SoundEffect.Play'}] + calls), comp('PressedLook'),
        comp('SoundEffect', sound='audio/links/%s.json' % sound)] + list(extra), 'children': children}
    if active is not None:
        d['active'] = active
    return d


# ---------------------------------------------------------------------------------------------- the bodies
T = 'clips/tutorial/'
write_mesh('meshes/tutorial/podium.mesh.json', 'Podium', [
    part('cylinder', [1.5, 0.05, 1.5], [0, 0.025, 0], (0.55, 0.36, 0.12), seg=20),
    part('cylinder', [1.3, 0.06, 1.3], [0, 0.03, 0], (0.96, 0.79, 0.22), seg=20),
], 'A podium of the skin choice: the characters stand on two of them while the player picks one.')

# The thief's tutorial animator: "moveForward" walks (forward with "Speed" above 0, backward below), "walk",
# "idle", "hit" and "dance" lead to their states from any state; a hit returns to idle, and so does a walk whose
# "Speed" drops to 0.
anim = {'kind': 'AnimatorController', 'fields': {
    'defaultState': 'Idle',
    'parameters': [{'name': n, 'type': 'Trigger'} for n in ('moveForward', 'walk', 'idle', 'hit', 'dance')] +
                  [{'name': 'Speed', 'type': 'Float', 'defaultFloat': 0}],
    'states': [{'name': 'Idle', 'clip': 'clips/thief/ThiefIdle.json'},
               {'name': 'Walk', 'clip': 'clips/thief/ThiefWalk.json'},
               {'name': 'StepForward', 'clip': 'clips/thief/ThiefWalk.json', 'speed': 1.4},
               {'name': 'StepBack', 'clip': 'clips/thief/ThiefWalk.json', 'speed': -1.4},
               {'name': 'Hit', 'clip': 'clips/thief/ThiefHit.json'},
               {'name': 'Dance', 'clip': 'clips/thief/ThiefDance.json'}],
    'transitions': [
        {'to': 'StepForward', 'conditions': [{'parameter': 'moveForward'}, {'parameter': 'Speed', 'mode': 'Greater', 'threshold': 0}],
         'canTransitionToSelf': True},
        {'to': 'StepBack', 'conditions': [{'parameter': 'moveForward'}, {'parameter': 'Speed', 'mode': 'Less', 'threshold': 0}],
         'canTransitionToSelf': True},
        {'to': 'Walk', 'conditions': [{'parameter': 'walk'}]},
        # The script stops the walk with "Speed" 0 (the walk tween paused): the thief stands instead of walking on the spot.
        {'from': 'Walk', 'to': 'Idle', 'conditions': [{'parameter': 'Speed', 'mode': 'Less', 'threshold': 0.01}]},
        {'to': 'Idle', 'conditions': [{'parameter': 'idle'}]},
        {'to': 'Hit', 'conditions': [{'parameter': 'hit'}], 'canTransitionToSelf': True},
        {'to': 'Dance', 'conditions': [{'parameter': 'dance'}]},
        {'from': 'Hit', 'to': 'Idle', 'hasExitTime': True, 'exitTime': 1}]}}
write_obj('characters/TutorialThiefAnimator.json', anim,
          "The tutorial thief's animator: the main thief's clips; \"moveForward\" steps to or back from the skin spot\n"
          "(forward while \"Speed\" is above 0, backward below), the other triggers as the main thief's; a walk stops\n"
          "when \"Speed\" drops to 0.\n"
          "Written by tools/content/make_tutorial.py.")

thief = load('characters/Thief.json')
body = copy.deepcopy(child(thief, 'Body'))
strip(body, {'Rigidbody', 'BoxCollider', 'SphereCollider', 'CapsuleCollider', 'ConeTwistJoint', 'HingeJoint', 'RigBuilder'})
body['children'] = [c for c in body['children'] if c['name'] != 'Rig']
body['components'] = [comp('Animator', controller='characters/TutorialThiefAnimator.json')]
walking = copy.deepcopy(child(child(thief, 'Cameras'), 'Walking'))
walking['components'][0]['enabled'] = False
tut_thief = {
    'kind': 'template', 'name': 'TutorialThief', 'tag': 'Player',
    'components': [
        comp('CapsuleCollider', isTrigger=True, radius=0.35, height=1.75, center=[0, 0.875, 0]),
        comp('Rigidbody', isKinematic=True),
        comp('TutorialTriggerModule'),
        comp('TutorialPlayerController', triggerModule='', selectedPosition=None, selectedAnimationSpeed=2, deselectedDelay=0.3,
             speed=5, selfAnimator='Body', particlesOnChangeVisualState='Puff', mainVisualObject='Body',
             transformationVisualObject='Disguise', virtualCamera='Cameras/Walking', firstCamera=None,
             endDollyPosition=4.1, endDollytime=1, startGameTime=1, baseRigTarget='Body', angleRotation=50,
             rotateDuration=0.25, hitTime=0.45, hitDelay=0.3, transformationTap={'tapticMode': 'Medium'})],
    'children': [
        body,
        {'name': 'Disguise', 'active': False, 'children': [{'template': 'props/park/Bush.json', 'name': 'Bush'}]},
        copy.deepcopy(child(thief, 'Puff')),
        copy.deepcopy(child(thief, 'CameraTarget')),
        {'name': 'Cameras', 'children': [walking]},
    ]}
write_obj('characters/TutorialThief.json', tut_thief, '''The thief of the tutorial: the main thief's body (male parts shown; the tutorial mechanic shows the female ones
on its second character) without navigation, rig or ragdoll, moved by the TutorialPlayerController's tweens.
Its root carries the trigger collider (tag "Player") and kinematic body whose contacts the TutorialTriggerModule
turns into the stage, finish and speed-zone events.
  Body      the human body and its animator (characters/TutorialThiefAnimator.json); also the rig target the
            thief turns with to face the guard
  Disguise  the bush the thief turns into (hidden until step 2)
  Puff      played at each change of form
  Cameras   the walking camera (off until the fly-in ends)
The mechanic sets selectedPosition and firstCamera with overrides, since those live outside the character.
Written by tools/content/make_tutorial.py from characters/Thief.json.''')

# The guard: the main guard's body and animator, its ragdoll colliders on (nothing else turns them on here), and a
# head pivot whose local z axis points up, so the looking-around clip and the head turns of the script (rotations
# about local z) turn the head left and right.
guard = load('watchers/Guard.json')
gbody = copy.deepcopy(child(guard, 'Body'))
strip(gbody, {'RigBuilder'})
gbody['children'] = [c for c in gbody['children'] if c['name'] != 'Rig']
hips = child(gbody, 'Hips')
torso = child(hips, 'Torso')
head = child(torso, 'Head')
head_mesh = [c for c in head['components'] if c['type'] in ('MeshFilter', 'MeshRenderer')]
head['components'] = [c for c in head['components'] if c['type'] not in ('MeshFilter', 'MeshRenderer')]
head['children'].insert(0, {'name': 'HeadBase', 'transform': {'localRotation': [-90, 0, 0]}, 'children': [
    {'name': 'Pivot', 'components': [comp('ClipPlayer', clip=T + 'GuardLookAround.json', playAutomatically=True)],
     'children': [{'name': 'Model', 'transform': {'localRotation': [90, 0, 0]}, 'components': head_mesh}]}]})


# The limbs' colliders stay switched off as in watchers/Guard.json: standing inside the stage's volume they would
# cost a collision test each a physics step; TutorialEnemy switches them on when the guard falls.
ganim = load('animators/Guard.json')
ganim['fields']['parameters'].append({'name': 'Speed', 'type': 'Float', 'defaultFloat': 0})
# Nothing pushes the guard when it goes limp, and a ragdoll standing straight stays up: the tutorial guard stands
# stooping a little, so the upper body it is left in when the animator stops tips it forward.
for st in ganim['fields']['states']:
    if st['name'] == 'idle':
        st['clip'] = T + 'GuardStoop.json'
clip(T + 'GuardStoop.json', 'GuardStoop', 'Loop', [
    ('Hips', 'LocalRotation', [(0, [0, 0, 0]), (2.4, [0, 0, 0])]),
    ('Hips', 'LocalPosition', [(0, [0, 0.95, 0]), (2.4, [0, 0.95, 0])]),
    ('Hips/Torso', 'LocalRotation', [(0, [12, 0, 3]), (1.2, [15, 0, 3]), (2.4, [12, 0, 3])]),
    ('Hips/Torso/ArmL', 'LocalRotation', [(0, [0, 0, 0]), (1.2, [0, 0, -4]), (2.4, [0, 0, 0])]),
    ('Hips/Torso/ArmR', 'LocalRotation', [(0, [0, 0, 0]), (1.2, [0, 0, 4]), (2.4, [0, 0, 0])]),
    ('Hips/LegL', 'LocalRotation', [(0, [0, 0, 0]), (2.4, [0, 0, 0])]),
    ('Hips/LegR', 'LocalRotation', [(0, [0, 0, 0]), (2.4, [0, 0, 0])])],
    "The tutorial guard's idle: the main guard's, stooping 12 to 15 degrees, so it falls over when it goes limp.")
write_obj('watchers/TutorialGuardAnimator.json', ganim,
          "The tutorial guard's animator: the main guard's (animators/Guard.json) with the float \"Speed\" the script sets.\n"
          "Written by tools/content/make_tutorial.py.")
gbody['components'] = [comp('Animator', controller='watchers/TutorialGuardAnimator.json') if c['type'] == 'Animator' else c
                       for c in gbody['components']]
RAGDOLL = ['Body/Hips', 'Body/Hips/Torso', 'Body/Hips/Torso/Head', 'Body/Hips/Torso/ArmL', 'Body/Hips/Torso/ArmR',
           'Body/Hips/LegL', 'Body/Hips/LegR']
HEAD = 'Body/Hips/Torso/Head/HeadBase/Pivot'
tut_guard = {
    'kind': 'template', 'name': 'TutorialGuard',
    'components': [comp('TutorialEnemy', selfAnimator='Body', ragdoll=RAGDOLL, playerPosition=None, timeToPlayer=2,
                        timeToStay=1, endPosition=None, timeToAway=1, baseRotateHead=HEAD, headAnimation=HEAD,
                        stopRotateDuration=0.3, angleRotate=35, enableRagdollDelay=0.9,
                        stars='Body/Hips/Torso/Head/Stars', deadTap={'tapticMode': 'Heavy'})],
    'children': [gbody]}
write_obj('watchers/TutorialGuard.json', tut_guard, '''The guard of the tutorial: the main guard's body (watchers/Guard.json) without its search, sensors or rig, driven
by the TutorialEnemy through the scripted stage's steps.
  Body                                 animator (TutorialGuardAnimator.json: "idle", "walkInCircles"); its parts are the
                                       ragdoll's kinematic bodies, let go when the thief knocks the guard out
  Body/Hips/Torso/Head/HeadBase/Pivot  the head's pivot (local z points up) with the looking-around clip
  Body/Hips/Torso/Head/Stars           shown over the fallen guard
A level sets playerPosition and endPosition with an override.
Written by tools/content/make_tutorial.py from watchers/Guard.json.''')
clip(T + 'GuardLookAround.json', 'GuardLookAround', 'Loop',
     [('', 'LocalRotation', [(0, [0, 0, 0]), (1.2, [0, 0, 60]), (2.4, [0, 0, 0]), (3.6, [0, 0, -60]), (4.8, [0, 0, 0])])],
     "The tutorial guard's head looks around, 60 degrees to each side every 4.8 s, until the script stops it.")

# ---------------------------------------------------------------------------------------------- screens
clip(T + 'GenderEnd.json', 'GenderEnd', 'Once', [('', 'GroupAlpha', [(0, [1]), (0.35, [0])])],
     'The skin screen fades out once the choice is applied, then hides itself.')
# Add the screen's own hide at the end of the fade (a clip event runs on the screen that plays it).
path = os.path.join(ROOT, T + 'GenderEnd.json')
ge = open(path).read().replace('    ]\n  }\n}', '    ],\n    "events": [{"time": 0.35, "method": "SelectSkinScreen.HideScreen"}]\n  }\n}')
open(path, 'w').write(ge)

STEPS = {1: 'TAP TO HIDE!', 2: 'STAY STILL...', 3: 'TAP TO TURN BACK!', 4: 'KNOCK HIM OUT!'}
for n in STEPS:
    curves = [('Steps/Step%d' % k, 'Active', [(0, [1 if k == n else 0])]) for k in STEPS]
    if n == 4:
        curves[3] = ('Steps/Step4', 'Active', [(0, [1]), (1.6, [0])])
    curves.append(('TapButton', 'Active', [(0, [1 if n in (1, 3) else 0])]))
    curves.append(('Steps/Step%d' % n, 'LocalScale', [(0, [0.6, 0.6, 1]), (0.18, [1.12, 1.12, 1]), (0.3, [1, 1, 1])]))
    if n in (1, 3):
        curves.append(('TapButton', 'LocalScale', [(0, [0.5, 0.5, 1]), (0.2, [1.1, 1.1, 1]), (0.32, [1, 1, 1])]))
    clip(T + 'ProccessStep_%d.json' % n, 'ProccessStep_%d' % n, 'Once', curves,
         'Step %d of the tutorial: the hint "%s"%s.' % (n, STEPS[n], ' and the tap button' if n in (1, 3) else ', no tap button'))
# "Active" keys are steps: make them so in the files (the clip helper writes plain keys).
for n in STEPS:
    path = os.path.join(ROOT, T + 'ProccessStep_%d.json' % n)
    lines = open(path).read().split('\n')
    lines = [l.replace('"property": "Active", ', '"property": "Active", "stepped": true, ') for l in lines]
    open(path, 'w').write('\n'.join(lines))

CHECK = {'name': 'Check', 'active': False, 'transform': rect((0, 0), (1, 1), (0, 0)),
         'components': [comp('Image', sprite='sprites/button.sprite.json', type='Sliced', color=[1, 0.8, 0.12, 1],
                             raycastTarget=False)]}


def skin_button(name, index, other, x, caption):
    calls = [{'target': 'MechanicCanvas/FirstStartScreen', 'method': 'SelectSkinScreen.SelectSkin', 'int': index},
             {'target': 'MechanicCanvas/FirstStartScreen/%s/Check' % name, 'method': 'GameObject.SetActive', 'bool': True},
             {'target': 'MechanicCanvas/FirstStartScreen/%s/Check' % other, 'method': 'GameObject.SetActive', 'bool': False}]
    return button('MechanicCanvas/FirstStartScreen/' + name, rect((0.5, 0.2), (0.5, 0.2), (380, 150), (x, 0)), (0.97, 0.96, 0.93, 1), calls,
                  [copy.deepcopy(CHECK), label('Label', caption, 64, FULL)])


skin_screen = {
    'name': 'FirstStartScreen', 'active': False, 'transform': FULL,
    'components': [comp('CanvasGroup'), comp('SelectSkinScreen', startAnimmation='MechanicCanvas/FirstStartScreen', buttonSelectSkin='MechanicCanvas/FirstStartScreen/Apply'),
                   comp('ClipPlayer', clips=['clips/StartScreenIn.json', T + 'GenderEnd.json'], playAutomatically=False)],
    'children': [
        label('Title', 'CHOOSE YOUR THIEF', 86, rect((0.5, 0.79), (0.5, 0.79), (1000, 160))),
        skin_button('SkinMale', 0, 'SkinFemale', -230, 'HIM'),
        skin_button('SkinFemale', 1, 'SkinMale', 230, 'HER'),
        button('MechanicCanvas/FirstStartScreen/Apply', rect((0.5, 0.08), (0.5, 0.08), (520, 160)), (0.33, 0.78, 0.35, 1),
               # The screen takes taps while it fades out: the buttons go with the first tap on apply, so no
               # later tap changes the character that plays or applies again.
               [{'target': 'MechanicCanvas/FirstStartScreen', 'method': 'SelectSkinScreen.Apply'}] +
               [{'target': 'MechanicCanvas/FirstStartScreen/' + b, 'method': 'GameObject.SetActive', 'bool': False}
                for b in ('SkinMale', 'SkinFemale', 'Apply')],
               [label('Label', 'PLAY', 72, FULL)], active=False),
    ]}

# Each tap of the script's button changes the thief's form: it plays the transform puff.
tap_button = button('MechanicCanvas/TapButton', rect((0.5, 0.16), (0.5, 0.16), (300, 300)), (1, 0.8, 0.12, 1),
                    [{'target': 'MechanicCanvas/TapButton', 'method': 'TemplateButton.Button_Click'}],
                    [label('Label', 'TAP', 80, FULL)], active=False, extra=[comp('TemplateButton', checkBoxAnimation=None)],
                    sound='TransformPuff')
steps = {'name': 'Steps', 'transform': FULL, 'children': [
    label('Step%d' % n, s, 84, rect((0.5, 0.74), (0.5, 0.74), (1000, 180)), active=False) for n, s in STEPS.items()]}

# ---------------------------------------------------------------------------------------------- the mechanic
SPOT_Z, START_Z = -1.4, -2.6
characters = []
for name, x, female in (('ThiefMale', 1.0, False), ('ThiefFemale', -1.0, True)):
    over = [{'component': 'TutorialPlayerController', 'fields': {'selectedPosition': name + 'Spot', 'firstCamera': 'SkinCamera'}}]
    if female:
        for p, on in (('Shoulders', False), ('Head/ShortHair', False), ('Waist', True), ('Head/Ponytail', True)):
            over.append({'path': 'Body/Pelvis/Torso/' + p, 'active': on})
    characters.append({'template': 'characters/TutorialThief.json', 'name': name,
                       'transform': {'localPosition': [x, 0, START_Z]}, 'overrides': over})
    characters.append({'name': name + 'Spot', 'transform': {'localPosition': [x, 0, SPOT_Z]}})
    characters.append({'name': name + 'Podium', 'transform': {'localPosition': [x, 0, START_Z]},
                       'components': meshc('meshes/tutorial/podium.mesh.json')})

# The dolly track: from in front of the characters round to the right and up behind them; waypoint 4 is the
# walking camera's place behind a thief at its spot (offset 0, 7.5, -6.5), 4.1 a little past it.
track = [[0, 2.0, 5.2], [2.6, 2.6, 1.6], [4.0, 4.0, -2.0], [2.8, 6.2, -6.2], [0, 7.5, -7.9], [0, 7.5, -8.9]]
mech = {'kind': 'template', 'name': 'TutorialMechanic', 'components': [
    comp('TutorialMechanic', levelGroups=['groups/Tutorial.json'], playerControllers=['ThiefMale', 'ThiefFemale'],
         newRotationLight=[40, 160, 0], rotateLightDuration=1, levelParentObject='Levels', baseMechanicCanvas='MechanicCanvas'),
    comp('LevelMusic', casualMusic=['audio/links/CasualLoop.json'], bonusMusic=['audio/links/BonusLoop.json'], isBonusLevel=False)],
    'children': [{'name': 'Levels'}] + characters + [
        {'name': 'DollyTrack', 'components': [comp('CameraPath', waypoints=track)]},
        {'name': 'SkinLookAt', 'transform': {'localPosition': [0, 1.1, -1.6]}},
        {'name': 'SkinCamera', 'transform': {'localPosition': track[0]},
         'components': [comp('VirtualCamera', fieldOfView=50, path='DollyTrack', pathPosition=0, lookAt='SkinLookAt')]},
        {'name': 'MechanicCanvas', 'transform': FULL, 'components': [
            comp('Canvas', renderMode='ScreenSpaceOverlay', sortingOrder=1),
            comp('TutorialCanvas', mainStartScreen='MechanicCanvas/MainStartScreen', firstStartScreen='MechanicCanvas/FirstStartScreen',
                 failScreenUI='ui/LoseScreen.json', finishScreenPlace='MechanicCanvas/Screens', finishDelay=1.0,
                 tutorialPlace='MechanicCanvas/Hints', thisCanvasComponent='MechanicCanvas', succesTaptic={'tapticMode': 'Success'},
                 proccessAnimation='MechanicCanvas', clickedButton='MechanicCanvas/TapButton'),
            comp('ClipPlayer', playAutomatically=False, clips=[T + 'ProccessStep_%d.json' % n for n in STEPS])],
         'children': [
             skin_screen,
             {'template': 'ui/StartScreen.json', 'name': 'MainStartScreen'},
             steps,
             tap_button,
             {'name': 'Screens', 'transform': FULL},
             {'name': 'Hints', 'transform': FULL},
         ]},
    ]}
write_obj('mechanics/TutorialMechanic.json', mech, '''The tutorial mechanic, started by scenes/Main.json on the first launch: the skin choice, then one scripted stage
(groups/Tutorial.json). Written by tools/content/make_tutorial.py.
  Levels          where the tutorial level is instantiated
  ThiefMale       skin 0 ("IsMaleSkin" 1) and ThiefFemale, skin 1: the two characters on their podiums, each with
                  the spot it steps to when chosen
  SkinCamera      the camera of the skin choice, on DollyTrack: it flies to the chosen thief's back at the start
  MechanicCanvas  the TutorialCanvas: the skin screen (FirstStartScreen: a button per character, the apply button
                  "PLAY" shown with the first choice, clips "StartStart" and "GenderEnd"), the step hints (Steps,
                  clips "ProccessStep_1" to "ProccessStep_4" on the canvas's clip player) and the one tap button
                  of the script (TapButton, shown in steps 1 and 3), the place of the result screens''')

# ---------------------------------------------------------------------------------------------- the level
level = {'kind': 'template', 'name': 'Tutorial1', 'components': [
    comp('TutorialLevel', finishScreenUIPrefab='ui/WinScreen.json', stages=['Stage'])],
    'children': [
        {'template': 'blocks/park/Start.json', 'name': 'Start'},
        {'template': 'blocks/park/Path.json', 'name': 'Path1', 'transform': {'localPosition': [0, 0, 0]}},
        {'template': 'blocks/park/SpeedPath.json', 'name': 'SpeedPath', 'transform': {'localPosition': [0, 0, 4]}},
        {'template': 'blocks/park/Path.json', 'name': 'Path2', 'transform': {'localPosition': [0, 0, 8]}},
        {'name': 'Stage', 'tag': 'Stage', 'transform': {'localPosition': [0, 0, 12]},
         'components': [comp('BoxCollider', isTrigger=True, size=[9.8, 2.5, 17.4], center=[0, 1.25, 9.3]),
                        comp('TutorialStage', enemy='Guard', firstDelay=0.8)],
         'children': [{'name': 'Ground', 'components': meshc('meshes/blocks/park_stage.mesh.json') +
                       [comp('BoxCollider', size=[10.8, 0.2, 18], center=[0, -0.1, 9])]},
                      {'template': 'props/park/Bench.json', 'name': 'Decor1',
                       'transform': {'localPosition': [-4.4, 0, 3.5], 'localRotation': [0, 90, 0]}},
                      {'template': 'props/park/Tree.json', 'name': 'Decor2', 'transform': {'localPosition': [-4.3, 0, 15.5]}},
                      {'template': 'props/park/Bush.json', 'name': 'Decor3', 'transform': {'localPosition': [4.4, 0, 14.5]}},
                      {'template': 'props/park/Stump.json', 'name': 'Decor4', 'transform': {'localPosition': [-4.2, 0, 9.0]}}]},
        {'template': 'watchers/TutorialGuard.json', 'name': 'Guard',
         'transform': {'localPosition': [1.4, 0, 24], 'localRotation': [0, 200, 0]},
         'overrides': [{'component': 'TutorialEnemy', 'fields': {'playerPosition': 'GuardAtThief', 'endPosition': 'GuardAway'}}]},
        {'name': 'GuardAtThief', 'transform': {'localPosition': [1.2, 0, 17.4]}},
        {'name': 'GuardAway', 'transform': {'localPosition': [1.0, 0, 18.6]}},
        {'template': 'blocks/park/Path.json', 'name': 'Path3', 'transform': {'localPosition': [0, 0, 30]}},
        {'template': 'blocks/park/Finish.json', 'name': 'Finish', 'transform': {'localPosition': [0, 0, 34]}},
    ]}
write_obj('levels/Tutorial1.json', level, '''The tutorial level: the park route of the scripted stage (start, a speed zone, the stage with its guard, the
finish at z 35..37, within the thief's 50 m walk). Written by tools/content/make_tutorial.py.
  Stage         the trigger volume (tag "Stage") with the TutorialStage and its widening
  Guard         the tutorial guard; it walks to GuardAtThief beside the hidden thief in step 2, then to GuardAway,
                where the thief knocks it out after step 4''')
write_obj('groups/Tutorial.json', {'kind': 'LevelGroup', 'fields': {'levels': ['levels/Tutorial1.json']}},
          'The tutorial\'s one level. Written by tools/content/make_tutorial.py.')
print('wrote', os.path.normpath(ROOT))
