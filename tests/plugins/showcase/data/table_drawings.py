# Drawings of tables drawn as loose lines and texts, written with ezdxf, and the rows a reader must
# give for each, bottom row first, printed one a line as "row CELL|CELL|..." (after "case NAME").
# usage: python3 table_drawings.py CASE FILE.dxf
#   grid        3 columns x 4 rows, one text per cell
#   two         two row lines only: no table
#   tallbottom  a bottom row 15 high under rows 10 high: the bottom row is not read
#   widths      a table 90 wide at x=0 and one 60 wide reaching x=260: only the second
#   small       3 columns x 2 rows, cells joined from two texts in the first cell
import sys

import ezdxf


def table(msp, x0, y0, widths, heights, name):
    """Row lines, column lines and one text per cell; the rows as they read bottom up."""
    width = sum(widths)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] + h)
    for y in ys:
        msp.add_line((x0, y), (x0 + width, y))
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    for x in xs:
        msp.add_line((x, ys[0]), (x, ys[-1]))
    rows = []
    for r in range(len(heights)):
        cells = []
        for c in range(len(widths)):
            text = f"{name}{r}{c}"
            cx = (xs[c] + xs[c + 1]) / 2
            cy = (ys[r] + ys[r + 1]) / 2
            msp.add_text(text, height=2.5, ).set_placement(
                (cx, cy), align=ezdxf.enums.TextEntityAlignment.MIDDLE)
            cells.append(text)
        rows.append(cells)
    return rows


def main():
    case, path = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    rows = []
    if case == "grid":
        rows = table(msp, 0, 0, [30, 30, 30], [10, 10, 10, 10], "G")
    elif case == "two":
        table(msp, 0, 0, [30, 30], [10], "T")
    elif case == "tallbottom":
        rows = table(msp, 0, 0, [30, 30], [15, 10, 10], "B")[1:]
    elif case == "widths":
        table(msp, 0, 0, [30, 30, 30], [10, 10], "W")
        rows = table(msp, 200, 0, [30, 30], [10, 10], "N")
    elif case == "small":
        rows = table(msp, 0, 0, [40, 40, 40], [10, 10], "S")
        # A second text left of the first cell's own: the cell reads both, left to right.
        msp.add_text("a", height=2.5).set_placement((5, 5), align=ezdxf.enums.TextEntityAlignment.MIDDLE)
        rows[0][0] = "a" + rows[0][0]
    else:
        sys.exit(f"unknown case {case}")
    doc.saveas(path)
    for cells in rows:
        print("row " + "|".join(cells))


main()
