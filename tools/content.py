"""The content manifest assets/data/content.json, as the generators read it.

The app reads the same file at start-up and checks it whole (src/assets/
content.cpp); here a field that is missing or of the wrong type stops the
build with the file and the field. Sections are known by name: numbers,
caps, small (traced) and words (spelt).
"""
import json
from pathlib import Path

MANIFEST = Path(__file__).resolve().parent.parent / "assets" / "data" / "content.json"


class Section:
    def __init__(self, raw, where):
        self.raw, self.where = raw, where
        self.name = field(raw, "section", where, str)
        self.button = field(raw, "button", where, str)
        self.background = field(raw, "background", where, str)
        self.item_buttons = field(raw, "item_buttons", where, str)
        self.narrator = raw.get("narrator")
        self.glyph_sprites = raw.get("glyph_sprites")
        self.closing_room = raw.get("closing_room")
        self.items = [Item(item, f"{where}.items[{i}]")
                      for i, item in enumerate(field(raw, "items", where, list))]
        self.pages = []
        at = 0
        for i, page in enumerate(field(raw, "pages", where, list)):
            count = field(page, "items", f"{where}.pages[{i}]", int)
            self.pages.append(Page(page, f"{where}.pages[{i}]", self.items[at:at + count]))
            at += count

    def rooms(self):
        """The section's run of rooms: its items', then its closing room."""
        return [item.room for item in self.items] + ([self.closing_room] if self.closing_room else [])


class Page:
    def __init__(self, raw, where, items):
        self.room = field(raw, "room", where, str)
        self.tab = field(raw, "tab", where, str)
        self.label = raw.get("label")
        self.items = items


class Item:
    def __init__(self, raw, where):
        self.raw, self.where = raw, where
        self.name = field(raw, "item", where, str)
        self.room = field(raw, "room", where, str)
        self.sound = field(raw, "sound", where, str)

    def get(self, key, kind=str):
        return field(self.raw, key, self.where, kind)


def field(raw, key, where, kind):
    if not isinstance(raw, dict) or key not in raw:
        raise ValueError(f"{MANIFEST}: {where}.{key}: missing")
    value = raw[key]
    if not isinstance(value, kind) or isinstance(value, bool):
        raise ValueError(f"{MANIFEST}: {where}.{key}: not a {kind.__name__}")
    return value


def _load():
    try:
        raw = json.loads(MANIFEST.read_text())
    except json.JSONDecodeError as e:
        raise ValueError(f"{MANIFEST}:{e.lineno}: not valid JSON: {e.msg}") from None
    return {s.name: s for s in (Section(s, f"sections[{i}]")
                                for i, s in enumerate(field(raw, "sections", "manifest", list)))}


SECTIONS = _load()          # name -> Section, in room order
WORDS = [item.name for item in SECTIONS["words"].items]
WORD_ITEMS = {item.name: item for item in SECTIONS["words"].items}
