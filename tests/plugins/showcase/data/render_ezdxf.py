"""Renders the model space of a drawing into a PNG with ezdxf's drawing add-on (matplotlib)."""
import sys

import matplotlib

matplotlib.use("Agg")
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import matplotlib as drawing  # noqa: E402

document = ezdxf.readfile(sys.argv[1])
drawing.qsave(document.modelspace(), sys.argv[2], bg=sys.argv[3], dpi=100, size_inches=(8, 4))
