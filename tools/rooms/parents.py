"""Layout of the parents' corner, rm_parents, and of the main menu's button
that leads there (parents.layout).

Screen plan (1920 x 1080):
  top row      home at (130, 130), as on every screen; the reset at (900, 130)
               and, when it can be undone, the undo arrow beside it
  left         the progress board (drawn by obj_parents_progress itself)
  right        a row for each setting: its picture, then its choices

The main menu's button stands at (390, 985), left of the store buttons: the
one spot of the screen where no button of any screen stands (menus, pages,
tracing rooms with the palette on either side, Next and Refresh, spelling
rooms), so that a child who taps where a button was a screen ago does not
land on it (tests/parents/parents_corner_test.cpp checks every room). It
shares the bottom band with the store buttons: the adults' buttons, each
behind the parental gate.
"""
from art.parents import ROWS

PARENTS_BUTTON = ("obj_parents_btn", 390, 985)
BACKGROUND = "238,242,250"
ROW_X, CHOICE_X, CHOICE_STEP = 1250, 1390, 125
ROW_TOP, ROW_STEP = 240, 110

# The choices of each row, in the order they stand (src/parents/choices.cpp
# registers the same kinds).
CHOICES = {
    "letters": ["names", "sounds"],
    "writing": ["on", "off"],
    "direction": ["on", "off"],
    "order": ["on", "off"],
    "palette": ["right", "left"],
    "effects": ["on", "off"],
    "fullscreen": ["on", "off"],
    "wind_down": ["never", "10", "20", "30"],
}


def layouts(ctx):
    out = ["# Made by tools/rooms/parents.py: the parents' corner and the menu's way there.",
           "room rm_menu", "{} {} {}".format(*PARENTS_BUTTON), "",
           f"room rm_parents background={BACKGROUND}",
           "hide_banner 0 0",  # no ads in the parents' corner
           "obj_menu_btn 130 130",
           "obj_reset_progress_btn 900 130",
           "obj_parents_progress 0 0"]
    for i, row in enumerate(ROWS):
        y = ROW_TOP + i * ROW_STEP
        out.append(f"obj_parents_row {ROW_X} {y} sprite=spr_parents_row_{row}")
        for k, value in enumerate(CHOICES[row]):
            out.append(f"obj_parents_{row}_{value} {CHOICE_X + k * CHOICE_STEP} {y}")
    return {"parents.layout": "\n".join(out) + "\n"}
