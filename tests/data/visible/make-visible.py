#!/usr/bin/python3
"""Has LibreOffice Calc write a class list as users leave one, and write
down which of its rows Calc shows, and how.

    tests/data/visible/make-visible.py

Needs LibreOffice Calc and its Python bridge (Debian: apt-get install -y
--no-install-recommends libreoffice-calc python3-uno), only for this
script: the tests read what it leaves here. It runs under Debian's own
python3, the one the bridge is built for.

1. visible.xlsx, visible.ods and visible.xls: two sheets, the second one
   active when saved (a conversion from the command line would leave the
   first). On the second, a title merged across the top row, the field
   names in row 2, then students with a birthday in a 年月日 format, a score
   with two places and a rate as a percentage; some rows hidden by hand,
   some left out by an autofilter, some in a collapsed group (with a group
   inside it), and an empty row among them; the top two rows frozen and
   printed atop every page.
2. visible.xlsx.csv, visible.ods.csv and visible.xls.csv: each file opened
   again in Calc, and the sheet Calc opens it on written down: its name,
   then every row Calc shows (not hidden, not filtered out) with the
   texts its cells display, as "sheet,row,A,B,...".

The files are committed; run this again after changing them.
"""
import csv
import datetime
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
    from com.sun.star.sheet.FilterOperator import NOT_EQUAL
    from com.sun.star.table.TableOrientation import ROWS
except ImportError:
    sys.exit('make-visible.py needs python3-uno (apt-get install -y --no-install-recommends '
             'python3-uno libreoffice-calc)')

COLUMNS = 5
TITLE = '2026年度优秀学生名单'
HEADER = ['姓名', '班级', '生日', '分数', '得分率']
# Rows from 3 on: a student (name, class, birthday, score, rate), or None
# for an empty row. Class 3 is filtered out; the sets say what else hides.
# The first record is hidden by hand; two equal rows are left out by the
# filter and two are shown; a collapsed group holds a group of its own.
HIDDEN_BY_HAND = {'陈零', '孙七'}
IN_COLLAPSED_GROUP = {'吴十', '郑一', '冯三'}
IN_INNER_GROUP = {'郑一', '冯三'}
STUDENTS = [
    ('陈零', 2, datetime.date(2008, 4, 1), 70, 0.7),
    ('张三', 1, datetime.date(2008, 3, 1), 92.5, 0.925),
    ('李四', 2, datetime.date(2008, 12, 18), 87.25, 0.8725),
    ('王五', 3, datetime.date(2009, 1, 31), 100, 1),
    ('赵六', 1, datetime.date(2007, 10, 1), 59.95, 0.5995),
    ('孙七', 2, datetime.date(2008, 5, 4), 75, 0.75),
    None,
    ('周八', 3, datetime.date(2008, 7, 7), 66.666, 0.66666),
    ('周八', 3, datetime.date(2008, 7, 7), 66.666, 0.66666),
    ('吴九', 1, datetime.date(2008, 2, 29), 0.125, 0.00125),
    ('吴十', 2, datetime.date(2008, 9, 10), 81, 0.81),
    ('郑一', 1, datetime.date(2008, 11, 11), 79.5, 0.795),
    ('冯三', 1, datetime.date(2008, 1, 1), 99.995, 0.99995),
    ('钱二', 2, datetime.date(2009, 6, 1), 88.005, 0.88005),
    ('钱二', 2, datetime.date(2009, 6, 1), 88.005, 0.88005),
]
FILTERED_CLASS = 3
EPOCH = datetime.date(1899, 12, 30)
FORMATS = {2: 'YYYY"年"M"月"D"日"', 3: '0.00', 4: '0.0%'}

SAVES = [('visible.xlsx', 'Calc MS Excel 2007 XML'),
         ('visible.ods', 'calc8'),
         ('visible.xls', 'MS Excel 97')]


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def format_key(doc, code):
    keys = doc.NumberFormats
    locale = uno.createUnoStruct('com.sun.star.lang.Locale')
    locale.Language, locale.Country = 'zh', 'CN'
    key = keys.queryKey(code, locale, False)
    return key if key != -1 else keys.addNew(code, locale)


def range_address(sheet_index, first_column, first_row, last_column, last_row):
    a = uno.createUnoStruct('com.sun.star.table.CellRangeAddress')
    a.Sheet = sheet_index
    a.StartColumn, a.StartRow, a.EndColumn, a.EndRow = (first_column, first_row, last_column,
                                                        last_row)
    return a


def fill_notes(sheet):
    # The first sheet holds a table of its own, so that reading it instead
    # of the active one shows.
    for r, row in enumerate([('说明', '日期'), ('第一页不是名单', '2026-12-18')]):
        for c, text in enumerate(row):
            sheet.getCellByPosition(c, r).setString(text)


def fill_list(doc, sheet, index):
    sheet.getCellByPosition(0, 0).setString(TITLE)
    sheet.getCellRangeByPosition(0, 0, COLUMNS - 1, 0).merge(True)
    for c, text in enumerate(HEADER):
        sheet.getCellByPosition(c, 1).setString(text)
    keys = {c: format_key(doc, code) for c, code in FORMATS.items()}
    for r, student in enumerate(STUDENTS, start=2):
        if student is None:
            continue
        name, klass, born, score, rate = student
        sheet.getCellByPosition(0, r).setString(name)
        sheet.getCellByPosition(1, r).setValue(klass)
        sheet.getCellByPosition(2, r).setValue((born - EPOCH).days)
        sheet.getCellByPosition(3, r).setValue(score)
        sheet.getCellByPosition(4, r).setValue(rate)
        for c, key in keys.items():
            sheet.getCellByPosition(c, r).NumberFormat = key
    last = 1 + len(STUDENTS)

    # The standard autofilter over the list, leaving out one class.
    ranges = doc.getPropertyValue("UnnamedDatabaseRanges")
    ranges.setByTable(range_address(index, 0, 1, COLUMNS - 1, last))
    database = ranges.getByTable(index)
    database.AutoFilter = True
    condition = uno.createUnoStruct('com.sun.star.sheet.TableFilterField')
    condition.Field = 1
    condition.Operator = NOT_EQUAL
    condition.IsNumeric = True
    condition.NumericValue = FILTERED_CLASS
    descriptor = database.getFilterDescriptor()
    descriptor.ContainsHeader = True
    descriptor.setFilterFields((condition,))
    database.refresh()

    def rows_of(names):
        rows = [r for r, s in enumerate(STUDENTS, start=2) if s and s[0] in names]
        return range_address(index, 0, min(rows), COLUMNS - 1, max(rows))

    # Collapsed before the inner group is made: a range collapses the
    # innermost group it holds.
    outer = rows_of(IN_COLLAPSED_GROUP)
    sheet.group(outer, ROWS)
    sheet.hideDetail(outer)
    sheet.group(rows_of(IN_INNER_GROUP), ROWS)
    # The title and the names print atop every page, as a list is printed.
    sheet.setTitleRows(range_address(index, 0, 0, COLUMNS - 1, 1))
    sheet.PrintTitleRows = True
    for r, s in enumerate(STUDENTS, start=2):
        if s and s[0] in HIDDEN_BY_HAND:
            sheet.Rows.getByIndex(r).IsVisible = False


def new_workbook(desktop):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0,
                                       (prop('Hidden', False),))
    sheets = doc.Sheets
    sheets.getByIndex(0).Name = '说明'
    if sheets.Count < 2:
        sheets.insertNewByName('名单', 1)
    else:
        sheets.getByIndex(1).Name = '名单'
    while sheets.Count > 2:
        sheets.removeByName(sheets.getByIndex(sheets.Count - 1).Name)
    return doc


def write_shown(desktop, name):
    """Opens the saved file again and writes down what Calc shows of it."""
    path = os.path.join(HERE, name)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), '_blank', 0,
                                       (prop('Hidden', False),))
    sheet = doc.CurrentController.ActiveSheet
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    last_row = cursor.RangeAddress.EndRow
    last_column = cursor.RangeAddress.EndColumn
    lines = []
    for r in range(last_row + 1):
        row = sheet.Rows.getByIndex(r)
        if not row.IsVisible or row.IsFiltered:
            continue
        texts = [sheet.getCellByPosition(c, r).getString() for c in range(last_column + 1)]
        lines.append([sheet.Name, r + 1] + texts)
    doc.close(True)
    with open(path + '.csv', 'w', encoding='utf-8', newline='') as f:
        csv.writer(f, lineterminator='\n').writerows(lines)


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', local)
    for _ in range(600):
        try:
            return resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
        except NoConnectException:
            time.sleep(0.1)
    sys.exit('soffice did not answer')


def main():
    if not shutil.which('soffice'):
        sys.exit('make-visible.py needs soffice (apt-get install -y --no-install-recommends '
                 'libreoffice-calc)')
    with tempfile.TemporaryDirectory() as tmp:
        pipe = 'velmora-visible-%d' % os.getpid()
        office = subprocess.Popen(
            ['soffice', '-env:UserInstallation=file://' + os.path.join(tmp, 'profile'),
             '--headless', '--invisible', '--norestore', '--nologo',
             '--accept=pipe,name=%s;urp;' % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, LANG='zh_CN.UTF-8', LC_ALL='zh_CN.UTF-8'),
            start_new_session=True)
        try:
            context = connect(pipe)
            desktop = context.ServiceManager.createInstanceWithContext(
                'com.sun.star.frame.Desktop', context)
            for name, filter_name in SAVES:
                doc = new_workbook(desktop)
                fill_notes(doc.Sheets.getByIndex(0))
                fill_list(doc, doc.Sheets.getByIndex(1), 1)
                doc.CurrentController.setActiveSheet(doc.Sheets.getByIndex(1))
                # The title and the names stay in sight as the list scrolls.
                doc.CurrentController.freezeAtPosition(0, 2)
                doc.storeToURL(uno.systemPathToFileUrl(os.path.join(HERE, name)),
                               (prop('FilterName', filter_name),))
                doc.close(True)
                write_shown(desktop, name)
            try:
                desktop.terminate()
            except Exception:  # the bridge closes as soffice ends
                pass
            office.wait(timeout=60)
        finally:
            # soffice runs on in a child of its own: a failed run ends both.
            try:
                os.killpg(office.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            office.wait()


if __name__ == '__main__':
    main()
