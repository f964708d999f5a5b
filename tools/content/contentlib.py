"""Helpers of the content scripts in this folder: mesh files of primitives, clips, templates.

Each script writes into the content folder given as its first argument (default: the repository's
content/). The files they write are committed; rerun a script after changing it.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def fmt(v):
    return '[' + ', '.join(('%g' % x) for x in v) + ']'
def part(shape, size, pos, color, rot=None, seg=None):
    d = '{ "shape": "%s", "size": %s, "position": %s' % (shape, fmt(size), fmt(pos))
    if rot: d += ', "rotation": %s' % fmt(rot)
    d += ', "color": %s' % fmt(color)
    if seg: d += ', "segments": %d' % seg
    return d + ' }'
def write_mesh(rel, name, parts, comment=None, raw=None):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out = []
    out.append('{')
    out.append('  "kind": "Mesh",')
    out.append('  "name": "%s",' % name)
    body = []
    if parts:
        body.append('  "parts": [\n' + ',\n'.join('    ' + p for p in parts) + '\n  ]')
    if raw:
        verts, cols, tris = raw
        body.append('  "vertices": [' + ', '.join(fmt(v) for v in verts) + ']')
        body.append('  "colors": [' + ', '.join(fmt(c) for c in cols) + ']')
        body.append('  "triangles": ' + fmt(tris))
    out.append(',\n'.join(body))
    out.append('}')
    open(path, 'w').write('\n'.join(out) + '\n')
def write_json(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(text)

def write_obj(rel, obj, comment):
    lines = ''.join('// ' + l + '\n' for l in comment.split('\n'))
    write_json(rel, lines + pretty2(obj) + '\n')

def pretty2(o, level=0, width=112):
    one = json.dumps(o, separators=(', ', ': '))
    pad = '  ' * level
    if len(pad) + len(one) <= width or not isinstance(o, (dict, list)) or not o:
        return one
    inner = '  ' * (level + 1)
    if isinstance(o, dict):
        items = [inner + json.dumps(k) + ': ' + pretty2(v, level + 1, width) for k, v in o.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    items = [inner + pretty2(v, level + 1, width) for v in o]
    return '[\n' + ',\n'.join(items) + '\n' + pad + ']'

def comp(t, **fields):
    d = {'type': t}
    if fields: d['fields'] = fields
    return d
def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None):
    d = {'name': name}
    if tag: d['tag'] = tag
    if active is not None: d['active'] = active
    tr = {}
    if pos: tr['localPosition'] = pos
    if rot: tr['localRotation'] = rot
    if scale: tr['localScale'] = scale
    if tr: d['transform'] = tr
    if comps: d['components'] = comps
    if children: d['children'] = children
    return d
def meshc(mesh, material=None):
    r = comp('MeshRenderer', material=material) if material else comp('MeshRenderer')
    return [comp('MeshFilter', mesh=mesh), r]

# Clips.
def v4(v):
    v = list(v) + [0] * (4 - len(v))
    return fmt(v)
def clip(rel, name, wrap, curves, comment):
    out = ['// ' + comment, '{', '  "kind": "AnimationClip",', '  "fields": {',
           '    "name": "%s",' % name, '    "wrapMode": "%s",' % wrap, '    "curves": [']
    cs = []
    for path, prop, keys in curves:
        ks = ', '.join('{"time": %g, "value": %s}' % (t, v4(v)) for t, v in keys)
        cs.append('      {"path": "%s", "property": "%s", "keys": [%s]}' % (path, prop, ks))
    out.append(',\n'.join(cs))
    out += ['    ]', '  }', '}']
    write_json(rel, '\n'.join(out) + '\n')
def rot_y(amp, period):
    q = period / 4
    return [(0, [0, 0, 0]), (q, [0, amp, 0]), (2 * q, [0, 0, 0]), (3 * q, [0, -amp, 0]), (4 * q, [0, 0, 0])]
