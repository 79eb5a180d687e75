#!/usr/bin/env python3
"""Writes the six bus models of assets/buses.json from the buses' own figures.

Each model is made of the renderer's primitive shapes, most of them boxes on a few objects
(an object carries several meshes, placed by their offsets), so a bus costs few objects and
draws as instances. The tuning, the parts map and each model's components (the chase-camera
framing) are kept as they stand in the file; only the model's children are written:

  Exterior    body, glass, lights, doors' frames: hidden in the cabin view
  Wheels      one object per wheel of the tuning (and a trailer axle), posed by RollingWheels
  Door        where passengers walk to; DoorLeaf (turned by the game) and DoorLeaf2 (DoorPartner)
  Mirrors     outside the body, seen from both views
  FPSCam      the cabin camera, and three interior variants holding the cabin

It also writes the two prefabs every bus shares: prefabs/bus_wheel.json and
prefabs/bus_cabin.json.

Run it from the repository's root after changing a bus's look: tools/bus_models.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FILE = os.path.join(ROOT, "assets", "buses.json")

GLASS = "#1d2a36"
SCREEN_GLASS = "#2a3d4f4d"  # see-through: the cabin shows from outside, the road from the seat
DARK = "#22262b"
TRIM = "#2f343a"
TYRE = "#1b1b1c"
RIM = "#aab0b6"
HUB = "#4f555c"
HEAD_LAMP = "#fff3c4"
TAIL_LAMP = "#7c1410"
TAIL_LIT = [1.0, 0.16, 0.1]
SIGN = "#ff9d1a"
DOOR_GLASS = "#4d6272"
CABIN = "#5a616b"
CABIN_DARK = "#363b42"
RIM_DARK = "#1c1e22"

# What sets each bus apart; the figures from its tuning (length, width, height, wheels) do
# the rest.
STYLES = {
    "Bus1": {"kind": "city", "paint": "#f2b705", "upper": "#f4f4f0", "stripe": "#3a3f45",
             "rearDoors": [0.3], "pod": 1.8},
    "Bus2": {"kind": "city", "paint": "#2f6fd6", "upper": "#f4f4f0", "stripe": "#8fc3ff",
             "rearDoors": [-0.4], "pod": 2.6},
    "Bus3": {"kind": "coach", "paint": "#d63a2f", "upper": "#f4f4f0", "stripe": "#c9ced3",
             "rearDoors": [], "pod": 0},
    "Bus4": {"kind": "school", "paint": "#f5c400", "upper": "#f5c400", "stripe": "#17191c",
             "rearDoors": [], "pod": 0},
    "Bus5": {"kind": "decker", "paint": "#c0262d", "upper": "#c0262d", "stripe": "#f1e6c8",
             "rearDoors": [-0.2], "pod": 0},
    "Bus6": {"kind": "city", "paint": "#2c9a4b", "upper": "#f4f4f0", "stripe": "#a6e3b4",
             "rearDoors": [0.2, -5.4], "pod": 2.6, "joint": -3.6, "trailerAxle": -6.6},
}


def r3(v):
    return [round(x, 3) for x in v]


def box(size, centre, colour):
    return {"class": "MeshRenderer", "fields": {"size": r3(size), "offset": r3(centre), "color": colour}}


def shape(kind, size, centre, colour):
    return {"class": "MeshRenderer", "fields": {"shape": kind, "size": r3(size), "offset": r3(centre), "color": colour}}


def span(a, b):
    """Size and centre of the interval a..b."""
    return b - a, (a + b) / 2


def slab(x0, x1, y0, y1, z0, z1, colour):
    (sx, cx), (sy, cy), (sz, cz) = span(x0, x1), span(y0, y1), span(z0, z1)
    return box([sx, sy, sz], [cx, cy, cz], colour)


class Bus:
    def __init__(self, entry):
        t = entry["tuning"]
        m = entry["model"]
        self.name = m["name"]
        self.style = STYLES[self.name]
        self.kind = self.style["kind"]
        self.W, _, self.L = t["chassisSize"]
        self.H = t["chassisCenter"][1] + t["chassisSize"][1] / 2
        self.F, self.R = self.L / 2, -self.L / 2
        self.wheels = t["wheels"]
        self.radius = max(w["radius"] for w in self.wheels)
        self.axles = sorted({w["mount"][2] for w in self.wheels}, reverse=True)
        if "trailerAxle" in self.style:
            self.axles.append(self.style["trailerAxle"])
        door = next(c for c in m["children"] if c["name"] == "Door")
        self.doorPoint = door["position"]
        cam = next(c for c in m["children"] if c["name"] == "FPSCam")
        self.eye = [cam["position"][0], cam["position"][1], self.F - 1.15]
        kind = self.kind
        self.bottom = 0.42
        self.archTop = 2 * self.radius + 0.12
        self.windowLine = {"city": 1.22, "coach": 1.6, "school": 1.5, "decker": 1.22}[kind]
        self.windowTop = {"city": self.H - 0.42, "coach": self.H - 0.38, "school": self.H - 0.5,
                          "decker": 2.45}[kind]
        self.screenBottom = {"city": 1.0, "coach": 1.05, "school": 1.35, "decker": 1.0}[kind]
        # The front door: the width of two leaves, ahead of the front wheel's arch and clear of
        # the front corner.
        arch = self.axles[0] + self.radius + 0.14
        width = 1.0
        front = min(self.F - 0.22, max(self.doorPoint[2] + width / 2, arch + 0.05 + width))
        self.door = (front - width, front)

    # --- exterior ----------------------------------------------------------------------------

    def sections(self):
        """Stretches of body along z: two for an articulated bus, with the joint between."""
        joint = self.style.get("joint")
        if joint is None:
            return [(self.R, self.F)], None
        return [(joint + 0.45, self.F), (self.R, joint - 0.45)], joint

    def arches(self, z0, z1):
        """The wheel arches inside z0..z1 as (start, end) pairs, rear first."""
        gap = self.radius + 0.14
        return sorted((a - gap, a + gap) for a in self.axles if z0 < a < z1)

    def skirt(self, z0, z1, colour):
        parts, at = [], z0
        for a0, a1 in self.arches(z0, z1):
            if a0 > at:
                parts.append(slab(-self.W / 2, self.W / 2, self.bottom, self.archTop, at, a0, colour))
            parts.append(slab(-self.W / 2 + 0.45, self.W / 2 - 0.45, self.bottom, self.archTop, a0 + 0.05,
                              a1 - 0.05, DARK))
            at = a1
        if at < z1:
            parts.append(slab(-self.W / 2, self.W / 2, self.bottom, self.archTop, at, z1, colour))
        return parts

    def windowBand(self, y0, y1, z0, z1, pitch):
        """Glass along both sides with pillars across it; none beside the driver, whose view
        from the cabin camera the exterior must not block when it is shown."""
        W = self.W
        colour = self.style["paint"] if self.kind == "school" else "#10161c"
        parts = [slab(-W / 2 - 0.01, W / 2 + 0.01, y0, y1, z0 + 0.12, z1 - 0.12, GLASS)]
        n = max(1, int(round((z1 - z0) / pitch)))
        for i in range(1, n):
            z = z0 + (z1 - z0) * i / n
            if z > self.eye[2] - 0.3:
                continue
            parts.append(slab(-W / 2 - 0.02, W / 2 + 0.02, y0, y1, z - 0.05, z + 0.05, colour))
        return parts

    def band(self, y0, y1, z0, z1, colour, proud=0.0):
        """A slab across the whole body, `proud` metres out of each side."""
        return slab(-self.W / 2 - proud, self.W / 2 + proud, y0, y1, z0, z1, colour)

    def stripe(self, y0, y1, z0, z1):
        # Stripes stop just short of the ends, so their ends do not fight the body's for a pixel.
        return self.band(y0, y1, z0 + 0.01, z1 - 0.01, self.style["stripe"], 0.015)

    def body(self):
        s, W, H = self.style, self.W, self.H
        paint, top = s["paint"], self.topOfWindows()
        parts = []
        sections, joint = self.sections()
        for z0, z1 in sections:
            parts += self.skirt(z0, z1, paint)
            parts.append(self.band(self.archTop, self.windowLine, z0, z1, paint))
            pitch = {"city": 1.5, "coach": 1.6, "school": 0.85, "decker": 1.5}[self.kind]
            parts += self.windowBand(self.windowLine, self.windowTop, z0, z1, pitch)
            # The section's ends close the window band, the rear window lying on the back one;
            # at the front, two corner posts frame the windscreen.
            parts.append(self.band(self.windowLine, top, z0, z0 + 0.14, paint))
            if z1 < self.F:
                parts.append(self.band(self.windowLine, top, z1 - 0.14, z1, paint))
            else:
                for x in (-1, 1):
                    parts.append(slab(x * W / 2 - 0.07, x * W / 2 + 0.07, self.screenBottom, top, z1 - 0.14, z1, paint))
            if self.kind == "decker":
                parts.append(self.band(self.windowTop, DECK, z0, z1, paint))
                parts += self.windowBand(DECK, H - 0.38, z0 + 0.3, z1 - 0.1, 1.5)
                parts.append(self.stripe(self.windowTop + 0.04, self.windowTop + 0.14, z0, z1))
            parts.append(self.band(top, H - 0.18, z0, z1, s["upper"]))
            parts.append(self.stripe(self.windowLine - 0.16, self.windowLine - 0.04, z0, z1))
            if self.kind == "school":
                parts += [self.stripe(y, y + 0.07, z0, z1) for y in (0.78, 1.1)]
            if self.kind == "coach":
                # Luggage-hold seams between the axles.
                a = self.arches(z0, z1)
                if len(a) >= 2:
                    for i in range(1, 4):
                        z = a[0][1] + (a[-1][0] - a[0][1]) * i / 4
                        parts.append(self.band(self.bottom + 0.1, self.archTop, z - 0.02, z + 0.02, TRIM, 0.01))
        if joint is not None:
            # The bellows: a dark block with three ribs.
            parts.append(slab(-W / 2 + 0.05, W / 2 - 0.05, self.bottom + 0.1, H - 0.25, joint - 0.45, joint + 0.45, DARK))
            for dz in (-0.3, 0, 0.3):
                parts.append(slab(-W / 2 + 0.02, W / 2 - 0.02, self.bottom + 0.1, H - 0.25, joint + dz - 0.04,
                                  joint + dz + 0.04, "#3a3d42"))
        if s["pod"]:
            parts.append(slab(-W * 0.32, W * 0.32, H - 0.1, H + 0.2, -s["pod"] / 2 - 1, s["pod"] / 2 - 1, "#d9dcdf"))
        return parts

    def topOfWindows(self):
        return (self.H - 0.38) if self.kind == "decker" else self.windowTop

    def roof(self):
        """A flattened cylinder along the body rounds the roof's edges."""
        parts = []
        for z0, z1 in self.sections()[0]:
            length, centre = span(z0 + 0.02, z1 - 0.02)
            parts.append(shape("cylinder", [self.W, length, 0.36], [0, centre, -(self.H - 0.18)],
                               self.style["paint"]))
        return {"name": "Roof", "rotation": [90, 0, 0], "components": parts}

    def front(self):
        W, H, F, s = self.W, self.H, self.F, self.style
        parts = [slab(-W / 2 + 0.07, W / 2 - 0.07, self.screenBottom, self.topOfWindows() + 0.05, F, F + 0.02,
                      SCREEN_GLASS)]
        if self.kind == "decker":
            parts.append(slab(-W / 2 + 0.07, W / 2 - 0.07, DECK, H - 0.38, F, F + 0.02, SCREEN_GLASS))
            sign = (self.windowTop + 0.15, DECK - 0.05)
        else:
            sign = (self.topOfWindows() + 0.07, H - 0.12)
        sign_colour = "#17191c" if self.kind == "school" else "#141516"
        parts.append(slab(-W * 0.36, W * 0.36, sign[0], sign[1], F, F + 0.03, sign_colour))
        parts.append(slab(-W * 0.33, W * 0.33, sign[0] + 0.05, sign[1] - 0.05, F + 0.03, F + 0.035,
                          s["paint"] if self.kind == "school" else SIGN))
        parts.append(slab(-W / 2 - 0.02, W / 2 + 0.02, 0.4, 0.72, F, F + 0.12, TRIM))  # bumper
        parts.append(slab(-W / 2 + 0.35, W / 2 - 0.35, 0.76, 0.92, F, F + 0.015, "#3b4046"))  # grille
        for x in (-1, 1):
            parts.append(slab(x * (W / 2 - 0.12) - 0.19, x * (W / 2 - 0.12) + 0.19, 0.78, 0.98, F, F + 0.04, HEAD_LAMP))
            parts.append(slab(x * (W / 2 - 0.12) - 0.09, x * (W / 2 - 0.12) + 0.09, 1.0, 1.08, F, F + 0.04, "#ffae2b"))
        if self.kind == "school":
            for x in (-1, 1):
                for dx, colour in ((0.55, "#e0241b"), (0.3, "#ffae2b")):
                    parts.append(slab(x * dx - 0.08, x * dx + 0.08, H - 0.22, H - 0.06, F, F + 0.05, colour))
        return parts

    def rear(self):
        W, H, R = self.W, self.H, self.R
        top = self.windowTop
        low = max(self.windowLine + 0.15, top - 0.9) if self.kind != "coach" else top - 0.5
        parts = [slab(-W / 2 + 0.25, W / 2 - 0.25, low, top - 0.05, R - 0.02, R, GLASS),
                 slab(-W / 2 + 0.4, W / 2 - 0.4, 0.8, 1.15, R - 0.02, R, "#3b4046"),  # engine grille
                 slab(-W / 2 - 0.02, W / 2 + 0.02, 0.4, 0.72, R - 0.12, R, TRIM),  # bumper
                 slab(-0.26, 0.26, 0.5, 0.62, R - 0.135, R - 0.12, "#eeeee4")]  # number plate
        if self.kind == "decker":
            parts.append(slab(-W / 2 + 0.25, W / 2 - 0.25, DECK + 0.1, H - 0.45, R - 0.02, R, GLASS))
        if self.kind == "school":
            for x in (-1, 1):
                parts.append(slab(x * 0.55 - 0.08, x * 0.55 + 0.08, H - 0.22, H - 0.06, R - 0.05, R, "#e0241b"))
        return parts

    def doors(self):
        """The door frames: the front door's opening (its leaves are objects of their own) and
        the closed rear doors of a city bus."""
        W = self.W
        z0, z1 = self.door
        parts = [slab(W / 2 - 0.02, W / 2 + 0.012, self.bottom, self.windowTop + 0.02, z0 - 0.04, z1 + 0.04, DARK)]
        for zc in self.style["rearDoors"]:
            a0, a1 = zc - 0.55, zc + 0.55
            parts.append(slab(W / 2 - 0.02, W / 2 + 0.012, self.bottom, self.windowTop + 0.02, a0 - 0.04, a1 + 0.04,
                              DARK))
            parts.append(slab(W / 2, W / 2 + 0.03, self.bottom + 0.06, self.windowTop - 0.04, a0, zc - 0.02,
                              DOOR_GLASS))
            parts.append(slab(W / 2, W / 2 + 0.03, self.bottom + 0.06, self.windowTop - 0.04, zc + 0.02, a1,
                              DOOR_GLASS))
        if self.kind == "school":
            # The stop arm on the driver's side.
            parts.append(slab(-W / 2 - 0.05, -W / 2 - 0.01, self.windowLine - 0.45, self.windowLine - 0.05,
                              self.F - 1.6, self.F - 1.2, "#d8231a"))
        return parts

    def tailLights(self):
        W, R = self.W, self.R
        lamps = []
        for x in (-1, 1):
            cx = x * (W / 2 - 0.16)
            lamps.append(slab(cx - 0.12, cx + 0.12, 0.82, 1.38, R - 0.04, R, TAIL_LAMP))
        return {"name": "TailLights",
                "components": lamps + [{"class": "BrakeLights", "fields": {"litColor": TAIL_LIT}}]}

    def exterior(self):
        return {"name": "Exterior",
                "components": self.body() + self.front() + self.rear() + self.doors(),
                "children": [self.roof(), self.tailLights()]}

    # --- moving parts ------------------------------------------------------------------------

    def wheel(self, name, x, z, radius):
        scale = radius / WHEEL_RADIUS
        return {"name": name, "prefab": "bus_wheel", "position": r3([x, radius, z]), "scale": r3([scale] * 3)}

    def wheelObjects(self):
        children, listed, trailer = [], [], []
        axle_names = {}
        for w in self.wheels:
            x, _, z = w["mount"]
            axle = axle_names.setdefault(z, len(axle_names))
            name = "Wheel%d%s" % (axle, "L" if x < 0 else "R")
            children.append(self.wheel(name, x, z, w["radius"]))
            listed.append("Wheels/" + name)
        if "trailerAxle" in self.style:
            axle = len(axle_names)
            x = abs(self.wheels[-1]["mount"][0])
            for side, sx in (("L", -x), ("R", x)):
                name = "Wheel%d%s" % (axle, side)
                children.append(self.wheel(name, sx, self.style["trailerAxle"], self.wheels[-1]["radius"]))
                trailer.append("Wheels/" + name)
        fields = {"wheels": listed}
        if trailer:
            fields["trailerWheels"] = trailer
        return {"name": "Wheels", "components": [{"class": "RollingWheels", "fields": fields}], "children": children}

    def doorLeaves(self):
        """Two glass leaves hinged at the opening's ends; the game turns the rear one by +109°
        about its hinge (the leaf reaches forward from it), DoorPartner the front one the other
        way, so both swing outwards."""
        z0, z1 = self.door
        x = self.W / 2 + 0.025
        height, yc = span(self.bottom + 0.05, self.windowTop - 0.02)
        half = (z1 - z0) / 2 - 0.015

        def leaf(dz):
            return [box([0.04, height, half], [0, 0, dz * half / 2], DOOR_GLASS),
                    box([0.045, 0.08, half], [0, height * 0.12, dz * half / 2], TRIM)]

        return [{"name": "DoorLeaf", "position": r3([x, yc, z0]), "components": leaf(1)},
                {"name": "DoorLeaf2", "position": r3([x, yc, z1]),
                 "components": leaf(-1) + [{"class": "DoorPartner", "fields": {"leader": "DoorLeaf"}}]}]

    def mirrors(self):
        W, F = self.W, self.F
        y = min(self.windowTop - 0.05, 2.25)
        parts = []
        for x in (-1, 1):
            parts.append(box([0.3, 0.04, 0.04], [x * (W / 2 + 0.15), y + 0.15, F - 0.12], DARK))
            parts.append(box([0.06, 0.3, 0.16], [x * (W / 2 + 0.3), y, F - 0.12], "#2a2e33"))
        # Wipers rest on the windscreen's foot.
        for x in (-0.55, 0.45):
            parts.append(box([0.7, 0.03, 0.03], [x, self.screenBottom + 0.1, F + 0.04], CABIN_DARK))
        return {"name": "Mirrors", "components": parts}

    # --- cabin -------------------------------------------------------------------------------

    def interior(self, name, active):
        """A variant holds the shared cabin, moved to this bus's driver and narrowed to its
        body; the double-decker's lower ceiling brings the header down."""
        node = {"name": name, "prefab": "bus_cabin", "position": r3([0, 0, self.eye[2]])}
        if self.W != CABIN_WIDTH:
            node["scale"] = r3([self.W / CABIN_WIDTH, 1, 1])
        if self.kind == "decker":
            node["children"] = [{"name": "Header", "position": [0, self.windowTop, 0]}]
        if not active:
            node["active"] = False
        return node

    # --- the whole model ---------------------------------------------------------------------

    def children(self, old):
        cam = next(c for c in old if c["name"] == "FPSCam")
        cam = dict(cam)
        cam["position"] = r3(self.eye)
        cam["components"] = [{"class": "Camera", "fields": {"depth": 1, "nearClip": 0.2}}]
        door = next(c for c in old if c["name"] == "Door")
        return ([self.exterior(), self.wheelObjects(), door] + self.doorLeaves() +
                [self.mirrors(), cam,
                 self.interior("Interior12_25_19_800", True),
                 self.interior("Interior21", False),
                 self.interior("Interior24_29_23", False)])


# --- the parts every bus shares: prefabs ------------------------------------------------------

WHEEL_RADIUS = 0.5
DECK = 2.9  # the double-decker's upper floor, where its upper windows begin
CABIN_WIDTH = 2.55


def wheel_prefab():
    # The mesh's axle is its local y until the object's quarter turn about z lays it along x;
    # the bar across the rim shows it turning.
    r = WHEEL_RADIUS
    return {"about": "A bus wheel of radius 0.5 (buses scale it to theirs): tyre, rim and a bar across the hub. "
                     "Written by tools/bus_models.py.",
            "root": {"name": "Wheel", "rotation": [0, 0, 90],
                     "components": [shape("cylinder", [2 * r, 0.4, 2 * r], [0, 0, 0], TYRE),
                                    shape("cylinder", [1.2 * r, 0.415, 1.2 * r], [0, 0, 0], RIM),
                                    box([1.05 * r, 0.425, 0.14], [0, 0, 0], HUB)]}}


def cabin_prefab():
    """What the driver sees from the cabin camera, for a body CABIN_WIDTH wide whose driver
    sits 0.6 m left of its middle, 1.15 m behind the windscreen: z is measured from the
    driver's eye, y from the road. The dashboard runs along the windscreen's foot with the
    instrument hood before the seat, the steering wheel above the hood's edge, the pillars and
    the header frame the glass."""
    W, ex, F, d = CABIN_WIDTH, -0.6, 1.15, 2.0
    dash = [
        slab(-W / 2 + 0.04, W / 2 - 0.04, 0.9, d, F - 0.55, F - 0.04, CABIN),                 # dashboard
        slab(-W / 2 + 0.04, W / 2 - 0.04, d - 0.02, d + 0.02, F - 0.6, F - 0.5, CABIN_DARK),  # its lip
        slab(ex - 0.3, ex + 0.3, d, d + 0.1, F - 0.45, F - 0.15, CABIN_DARK),                 # instrument hood
        slab(ex - 0.12, ex + 0.12, d + 0.03, d + 0.08, F - 0.455, F - 0.45, "#2f6585"),       # its display
        slab(-W / 2 + 0.04, -W / 2 + 0.1, 0.9, 1.9, F - 1.9, F - 0.5, "#8a919b"),             # side wall
        slab(-W / 2 + 0.04, -W / 2 + 0.16, 1.86, 1.92, F - 1.9, F - 0.5, CABIN_DARK),         # its sill
        slab(ex + 0.45, ex + 0.75, 1.1, 1.75, F - 1.0, F - 0.7, "#3a3f46"),                   # ticket machine
    ]
    # The header's object stands at its lower edge, so a lower ceiling moves it as one.
    header = [
        slab(-W / 2 + 0.04, W / 2 - 0.04, 0.05, 0.2, F - 0.3, F - 0.04, CABIN),               # header
        slab(ex - 0.32, ex + 0.32, -0.03, 0, F - 0.5, F - 0.22, "#262a30"),                   # sun visor
        slab(-W / 2 + 0.04, -W / 2 + 0.17, -0.8, 0.2, F - 0.16, F - 0.04, CABIN),             # pillars
        slab(W / 2 - 0.17, W / 2 - 0.04, -0.8, 0.2, F - 0.16, F - 0.04, CABIN),
    ]
    return {"about": "The cabin of a bus as its driver sees it: dashboard, instrument hood, steering wheel, pillars "
                     "and header. Each bus's interior variants place it at the driver's eye. Written by "
                     "tools/bus_models.py.",
            "root": {"name": "Cabin",
                     "children": [{"name": "Dash", "components": dash},
                                  {"name": "Header", "position": [0, 2.75, 0], "components": header},
                                  steering_wheel(ex, F)]}}


def steering_wheel(ex, F):
    # An octagonal rim of bars about the object's local y axis, which the tilt points up and
    # back at the driver; a T of spokes, the boss and the column.
    radius, bar = 0.24, 0.035
    side = 2 * radius * math.tan(math.pi / 8)
    rim = [box([sx, bar, sz], [cx, 0, cz], RIM_DARK)
           for (cx, cz, sx, sz) in ((0, radius, side, bar), (0, -radius, side, bar),
                                    (radius, 0, bar, side), (-radius, 0, bar, side))]
    c = radius / math.sqrt(2) * 0.96
    corners = [{"name": "Corner%d" % i, "position": r3([sx * c, 0, sz * c]), "rotation": [0, -45 * sx * sz, 0],
                "components": [box([bar, bar, side], [0, 0, 0], RIM_DARK)]}
               for i, (sx, sz) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1)))]
    spokes = [box([2 * radius - 0.03, 0.025, 0.04], [0, 0, 0], "#3a3e44"),
              box([0.04, 0.025, radius], [0, 0, -radius / 2], "#3a3e44"),
              shape("cylinder", [0.1, 0.05, 0.1], [0, 0.01, 0], "#3a3e44"),
              shape("cylinder", [0.06, 0.4, 0.06], [0, -0.22, 0], RIM_DARK)]  # column
    return {"name": "SteeringWheel", "position": r3([ex, 1.98, F - 0.7]), "rotation": [-50, 0, 0],
            "components": rim + spokes + [{"class": "SteeringWheel", "fields": {"ratio": 4}}],
            "children": corners}


# --- writing: one component a line, so the file stays readable --------------------------------

def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        if "class" in value or all(not isinstance(v, (dict, list)) or
                                   (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))
                                   for v in value.values()):
            return json.dumps(value, ensure_ascii=False)
        items = ['%s  "%s": %s' % (pad, k, dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(x, (dict, list)) for x in value):
            return json.dumps(value)
        return "[\n" + ",\n".join(pad + "  " + dump(x, indent + 1) for x in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def main():
    with open(FILE) as f:
        doc = json.load(f)
    for entry in doc["buses"]:
        bus = Bus(entry)
        entry["model"]["children"] = bus.children(entry["model"]["children"])
    with open(FILE, "w") as f:
        f.write(dump(doc) + "\n")
    for name, prefab in (("bus_wheel", wheel_prefab()), ("bus_cabin", cabin_prefab())):
        with open(os.path.join(ROOT, "assets", "prefabs", name + ".json"), "w") as f:
            f.write(dump(prefab) + "\n")


if __name__ == "__main__":
    main()
