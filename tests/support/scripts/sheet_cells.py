#!/usr/bin/env python3
"""Prints the cells of an export, one per line: row, column, type, text.

An .xlsx is read with openpyxl, independently of the program: a date cell
is printed as "date" and dd/mm/yyyy, a time as "time" and hh:mm, text as
"text"; the sheet's name, the frozen cell, the autofilter and each column's
width come first. An .xls export (an HTML worksheet in Windows-1252) is read
with the standard HTML parser, every cell as text.
"""
import datetime
import html.parser
import sys


def xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    print("sheet\t" + sheet.title)
    print("frozen\t" + str(sheet.freeze_panes))
    print("filter\t" + str(sheet.auto_filter.ref))
    for letter, dim in sorted(sheet.column_dimensions.items()):
        if dim.width:
            print("width\t%s\t%.2f" % (letter, dim.width))
    for row in sheet.iter_rows():
        for cell in row:
            value = cell.value
            if value is None:
                continue
            bold = "bold" if cell.font and cell.font.b else ""
            if isinstance(value, datetime.datetime):
                if value.hour or value.minute or value.date() == datetime.date(1899, 12, 30):
                    kind, text = "time", value.strftime("%H:%M")
                else:
                    kind, text = "date", value.strftime("%d/%m/%Y")
            elif isinstance(value, datetime.time):
                kind, text = "time", value.strftime("%H:%M")
            elif isinstance(value, datetime.date):
                kind, text = "date", value.strftime("%d/%m/%Y")
            elif isinstance(value, str):
                kind, text = "text", value
            else:
                kind, text = "number", repr(value)
            print("%d\t%d\t%s%s\t%s" % (cell.row - 1, cell.column - 1, kind,
                                         "+" + bold if bold else "", text))


class Cells(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.row, self.column, self.inside, self.text = -1, -1, False, ""

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.row, self.column = self.row + 1, -1
        elif tag == "td":
            self.column, self.inside, self.text = self.column + 1, True, ""

    def handle_endtag(self, tag):
        if tag == "td":
            self.inside = False
            if self.text:
                print("%d\t%d\ttext\t%s" % (self.row, self.column, self.text))

    def handle_data(self, data):
        if self.inside:
            self.text += data


def xls(path):
    with open(path, encoding="cp1252") as f:
        Cells().feed(f.read())


sys.stdout.reconfigure(encoding="utf-8")
(xlsx if sys.argv[1].endswith(".xlsx") else xls)(sys.argv[1])
