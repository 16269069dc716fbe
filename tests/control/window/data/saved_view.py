#!/usr/bin/python3
"""Writes saved_view.dxf, a drawing saved with a view that is not its extents, and saved_view.tsv,
that view as ezdxf reads it back from the written file (centre x, centre y, height, width)."""
import os
import sys

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((460, 170), (540, 230))
    msp.add_circle((500, 200), 30)
    # A view of 100 units' height around (500, 200), its width that of a 320 x 280 pixel window.
    doc.set_modelspace_vport(height=100, center=(500, 200))
    doc.viewports.get("*Active")[0].dxf.aspect_ratio = 320 / 280
    path = os.path.join(HERE, "saved_view.dxf")
    doc.saveas(path)
    active = ezdxf.readfile(path).viewports.get("*Active")[0].dxf
    with open(os.path.join(HERE, "saved_view.tsv"), "w") as out:
        out.write("%r\t%r\t%r\t%r\n" % (active.center[0], active.center[1], active.height,
                                        active.height * active.aspect_ratio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
