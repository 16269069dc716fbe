"""Prints every cell of a spreadsheet file as xlrd reads it: sheet, row, column and value, one a line."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            print(f"{sheet.name}|{r}|{c}|{sheet.cell_value(r, c)!r}")
