#!/usr/bin/env python3
"""Cuts a CJK font down to the characters of the program's own texts.

The window's Chinese captions would otherwise open a full CJK font: tens of
megabytes whose tables are read and parsed at start-up for a few dozen
glyphs. The subset keeps the same outlines and layout tables, so the captions
look exactly the same, under a family name of its own; any other Chinese text
still falls back to the full font.

usage: subset_caption_font.py FONT INDEX FAMILY OUTPUT SOURCE...
"""
import re
import sys
import tempfile
import os

from fontTools import subset
from fontTools.ttLib import TTFont

# CJK punctuation, ideographs and full-width forms.
CJK = re.compile('[\u2e80-\u303f\u3400-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]')
FAMILY_NAME_IDS = (1, 16)   # family, typographic family


def characters_of(paths):
    found = set()
    for path in paths:
        with open(path, encoding='utf-8') as f:
            found.update(CJK.findall(f.read()))
    return ''.join(sorted(found))


def rename(font, family, style):
    for record in font['name'].names:
        if record.nameID in FAMILY_NAME_IDS:
            record.string = family
        elif record.nameID == 4:
            record.string = family + ' ' + style
        elif record.nameID == 6:
            record.string = (family + '-' + style).replace(' ', '')
        elif record.nameID == 17:
            record.string = style


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    font_path, index, family, output = sys.argv[1:5]
    text = characters_of(sys.argv[5:])
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.font_number = int(index)
    font = subset.load_font(font_path, options)
    style = font['name'].getDebugName(2) or 'Regular'
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font, family, style)
    # Written beside the target and renamed, so a failed run leaves no
    # half-written font for the build to embed.
    fd, temporary = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(output)))
    os.close(fd)
    try:
        font.save(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == '__main__':
    main()
