#!/usr/bin/python3
"""The navigation generator (tools/rooms/nav.py) keeps a section's row of
page tabs clear of the home button beside it: the manifest's sections fit,
and a section with more pages than fit stops the build naming its pages,
before any layout is written."""
import copy
import importlib.util
import sys
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

import content  # noqa: E402

spec = importlib.util.spec_from_file_location("rooms_nav", TOOLS / "rooms" / "nav.py")
nav = importlib.util.module_from_spec(spec)
spec.loader.exec_module(nav)

HOME_RIGHT = nav.HOME[1] + nav.ROUND[0] / 2


def with_pages(name, count):
    """The manifest's sections, that one given `count` pages (its items shared out)."""
    sections = dict(content.SECTIONS)
    raw = copy.deepcopy(sections[name].raw)
    items = len(raw["items"])
    pages = raw["pages"][:1] * count
    raw["pages"] = [dict(p, room=f"rm_test_page_{i}", tab=f"obj_test_tab_{i}",
                         items=items // count + (1 if i < items % count else 0)) for i, p in enumerate(pages)]
    sections[name] = content.Section(raw, sections[name].where)
    return sections


class TabRow(unittest.TestCase):
    def test_every_section_of_the_manifest_keeps_its_tabs_clear_of_the_home_button(self):
        for section in content.SECTIONS.values():
            xs = nav.tab_row(len(section.pages), section.where)
            self.assertGreaterEqual(xs[0] - nav.TAB[0] / 2, HOME_RIGHT + nav.TAB_GAP, section.name)
            self.assertLessEqual(xs[-1] + nav.TAB[0] / 2, 1920 - HOME_RIGHT - nav.TAB_GAP, section.name)

    def test_rows_up_to_five_fit_and_a_sixth_page_would_lie_over_the_home_button(self):
        for count in range(1, 6):
            nav.tab_row(count, "sections[0]")
        with self.assertRaisesRegex(ValueError, r"sections\[0\]\.pages: 6 page tabs .* beside the home button"):
            nav.tab_row(6, "sections[0]")

    def test_a_section_of_six_pages_stops_the_build_naming_its_pages(self):
        original = nav.SECTIONS
        nav.SECTIONS = with_pages("numbers", 6)
        try:
            with self.assertRaisesRegex(ValueError, r"content\.json: sections\[0\]\.pages: 6 page tabs"):
                nav.pages()
            nav.SECTIONS = with_pages("numbers", 5)
            self.assertIn("obj_test_tab_4 1500 120", nav.pages())
        finally:
            nav.SECTIONS = original


if __name__ == "__main__":
    unittest.main()
