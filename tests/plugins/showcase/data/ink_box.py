# The box of the ink on a page rendered by pdftoppm (a PGM image on standard input): its corners as
# fractions of the page's width and height from the top-left corner, "x0 y0 x1 y1", or "none".
# usage: pdftoppm -r DPI -gray FILE.pdf | python3 ink_box.py
import sys

data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    if data[at:at + 1] == b"#":
        at = data.index(b"\n", at)
        continue
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:at + 1 + width * height]
xs, ys = [], []
for y in range(height):
    row = pixels[y * width:(y + 1) * width]
    inked = [x for x, value in enumerate(row) if value < 128]
    if inked:
        xs += [inked[0], inked[-1]]
        ys.append(y)
if not xs:
    print("none")
else:
    print(f"{min(xs) / width:.3f} {min(ys) / height:.3f} {(max(xs) + 1) / width:.3f} {(max(ys) + 1) / height:.3f}")
