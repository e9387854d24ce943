"""Layouts of the navigation: rm_menu, the eleven menu pages, and the home
and word step buttons of every item room (nav.layout).

Screen plan (rooms are 1920 x 1080):
  rm_menu      the four section buttons in a row and the close button at
               (1790, 130), all above y 840; y >= 900 is left to the rate,
               share and more-apps buttons
  menu pages   home at (130, 130), the section's page tabs in a row beside it
               (the tab of the page itself drawn as its "current" sprite;
               five tabs at most, or the row would reach over the home button),
               the page's item buttons in a centred grid below; the banner
               goes at y 950 and below, and nothing tappable comes within
               60 px of it (a finger aimed at the lowest row must not land
               on an ad)
  item rooms   home at (130, 130); spelling rooms also previous (130, 950)
               and next (1790, 950). The first word room has no previous
               button (its preceding room is the last small-letter room, in
               another section) and rm_spellings_3_words_van, the last room of
               the room order, has no next button.
Other subsystems add their own instances to the item rooms in their files.
"""
from art.nav import ITEM, ROUND, SECTION, TAB, WORD, tab_sprite
from content import MANIFEST, SECTIONS

HOME = ("obj_menu_btn", 130, 130)
CLOSE = ("obj_close_btn", 1790, 130)
PREVIOUS = ("obj_spelling_obj_previous_button", 130, 950)
NEXT = ("obj_spelling_obj_next_button", 1790, 950)

MENU_BACKGROUND = "255,248,225"
TAB_Y = 120
TAB_GAP = 20
TAB_STEP = TAB[0] + TAB_GAP
BANNER_TOP, BANNER_CLEARANCE = 950, 60
# The items' band, under the tabs and clear of the banner.
GRID_TOP, GRID_BOTTOM = TAB_Y + TAB[1] // 2 + 12, BANNER_TOP - BANNER_CLEARANCE


def line(kind, x, y, **options):
    extra = "".join(f" {k}={v}" for k, v in options.items())
    return f"{kind} {x:g} {y:g}{extra}"


def grid(count, size, columns):
    """Centres of `count` cells of `size`, `columns` to a row, each row centred, the block centred in the band."""
    w, h = size
    step_x = w + 50
    step_y = h + (12 if count > 10 else 40) if h < 200 else h + 30
    rows = [min(columns, count - r * columns) for r in range((count + columns - 1) // columns)]
    top = (GRID_TOP + GRID_BOTTOM) / 2 - (len(rows) - 1) * step_y / 2
    if (len(rows) - 1) * step_y + h > GRID_BOTTOM - GRID_TOP:
        raise ValueError(f"{count} items of {size} do not fit between y {GRID_TOP} and {GRID_BOTTOM}")
    cells = []
    for r, n in enumerate(rows):
        for c in range(n):
            cells.append((960 + (c - (n - 1) / 2) * step_x, top + r * step_y))
    return cells


def tab_row(count, where):
    """Centres of a section's `count` page tabs, in a row centred on the room
    at TAB_Y, beside the home button: the row keeps a tab's gap from it (and,
    being centred, as much from the right edge), or the build stops naming
    the section's pages."""
    xs = [960 + (i - (count - 1) / 2) * TAB_STEP for i in range(count)]
    left = xs[0] - TAB[0] / 2 if xs else 960
    home_right = HOME[1] + ROUND[0] / 2
    if left < home_right + TAB_GAP:
        raise ValueError(f"{where}.pages: {count} page tabs of {TAB[0]} px do not fit beside the home button: "
                         f"the row would begin at x {left:g}, the home button ends at x {home_right:g} "
                         f"(at most {tabs_that_fit()} pages)")
    return xs


def tabs_that_fit():
    home_right = HOME[1] + ROUND[0] / 2
    room = 2 * (960 - home_right - TAB_GAP)
    return int((room + TAB_GAP) // TAB_STEP)


def menu():
    out = [f"room rm_menu background={MENU_BACKGROUND}", line(*CLOSE)]
    step = SECTION[0] + 50
    for i, section in enumerate(SECTIONS.values()):
        out.append(line(section.button, 960 + (i - 1.5) * step, 470))
    return out


def pages():
    out = []
    for section in SECTIONS.values():
        for page in section.pages:
            out += ["", f"room {page.room} background={section.background}", line(*HOME)]
            for other, x in zip(section.pages, tab_row(len(section.pages), f"{MANIFEST}: {section.where}")):
                sprite = {"sprite": tab_sprite(other) + "_current"} if other is page else {}
                out.append(line(other.tab, x, TAB_Y, **sprite))
            items = page.items
            size, columns = (WORD, 4) if section.name == "words" else (ITEM, 5 if len(items) > 10 else 3)
            for item, (x, y) in zip(items, grid(len(items), size, columns)):
                out.append(line(section.item_buttons + item.name, x, y))
    return out


def item_rooms():
    out = []
    for name in ("numbers", "caps", "small"):
        for room in SECTIONS[name].rooms():
            out += ["", f"room {room}", line(*HOME)]
    word_rooms = SECTIONS["words"].rooms()
    for i, room in enumerate(word_rooms):
        out += ["", f"room {room}", line(*HOME)]
        if i > 0:
            out.append(line(*PREVIOUS))
        if i < len(word_rooms) - 1:
            out.append(line(*NEXT))
    return out


def layouts(ctx):
    text = "\n".join(["# Made by tools/rooms/nav.py: menus, home and word step buttons.", *menu(), *pages(),
                      *item_rooms()]) + "\n"
    return {"nav.layout": text}
