"""The mascot: a round smirking face with thin limbs, gloves and sneakers, and its poses."""
import math

from .faces import paint_face
from .palette import NAVY, RED, WHITE

LIMB = 0.15    # limb width, in body radii


def paint_mascot(c, x, y, r, legs, arms, face):
    """`legs`: (hip angle, knee bend, toe direction) for the far and the near leg; `arms`:
    (shoulder angle, elbow bend) for the left and the right arm, the right one with a third
    item when it swings in front of the body. Angles in radians from
    straight down, positive toward the right."""
    hip = (x, y + r * 0.82)
    for leg in legs:
        _leg(c, hip, r, *leg)
    # arms hang from the body's sides behind it; a running arm swings in front of the belly,
    # low enough never to cross the face
    left, right = arms
    _arm(c, (x - r * 0.88, y + r * 0.18), r, *left)
    if len(right) == 2:
        _arm(c, (x + r * 0.88, y + r * 0.18), r, *right)
    paint_face(c, x, y, r, **face)
    if len(right) == 3:
        _arm(c, (x + r * 0.55, y + r * 0.66), r, *right[:2])


def _joint(origin, length, angle):
    return origin[0] + length * math.sin(angle), origin[1] + length * math.cos(angle)


def _limb(c, points, r):
    c.fill(c.shape().line(points, r * LIMB), NAVY)


def _leg(c, hip, r, angle, bend, toe):
    knee = _joint(hip, r * 0.55, angle)
    ankle = _joint(knee, r * 0.55, angle - bend)
    _limb(c, [hip, knee, ankle], r)
    sx, sy = ankle[0] + toe * r * 0.14, ankle[1] + r * 0.04
    c.fill(c.shape().ellipse(sx, sy, r * 0.3, r * 0.17), NAVY)
    c.fill(c.shape().ellipse(sx + toe * r * 0.01, sy - r * 0.02, r * 0.24, r * 0.11), RED)
    c.fill(c.shape().rect(sx - r * 0.25, sy + r * 0.04, sx + r * 0.25, sy + r * 0.1, r * 0.04), WHITE)


def _arm(c, shoulder, r, angle, bend):
    elbow = _joint(shoulder, r * 0.45, angle)
    hand = _joint(elbow, r * 0.4, angle + bend)
    _limb(c, [shoulder, elbow, hand], r)
    c.fill(c.shape().circle(*hand, r * 0.19), NAVY)
    c.fill(c.shape().circle(*hand, r * 0.14), WHITE)


def run_pose(phase):
    """A running stride toward the right; one stride per turn of `phase`."""
    legs = []
    for shift in (math.pi, 0.0):
        t = phase + shift
        legs.append((0.8 * math.sin(t), 0.25 + 1.2 * max(0.0, math.cos(t)), 1))
    swing = math.sin(phase)
    arms = [(-0.3 + 0.9 * swing, 1.2), (0.5 - 0.9 * swing, 1.5, "front")]
    return legs, arms


def stand_pose():
    legs = [(-0.22, 0.0, -1), (0.22, 0.0, 1)]
    arms = [(0.5, -0.3), (2.55, -0.6)]   # the right hand waves
    return legs, arms


def cheer_pose():
    legs = [(-0.25, 0.1, -1), (0.25, 0.1, 1)]
    arms = [(-2.5, -0.5), (2.5, 0.5)]
    return legs, arms
