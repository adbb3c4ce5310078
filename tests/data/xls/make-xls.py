#!/usr/bin/python3
"""Has LibreOffice Calc write the .xls workbooks the reader's tests open.

    tests/data/xls/make-xls.py

Needs LibreOffice Calc and its Python bridge (Debian: apt-get install -y
--no-install-recommends libreoffice-calc python3-uno), only for this
script: the tests read what it leaves here. It runs under Debian's own
python3, the one the bridge is built for.

1. sheets.xls: three sheets. 名单 holds names, a class number, a birthday
   in a 年月日 format, a score with one place, a remark, and formulas whose
   last values are a number, a text, a boolean and an error; one remark is
   longer than a record holds, so that the strings table runs on into
   CONTINUE records in the middle of a string, and a thousand more strings
   make it cross records between strings too. 成绩 holds a second table;
   空白 holds nothing.
2. date1904.xls: the same days and times in a workbook counting days from
   1904-01-01.
3. protected.xls: a small workbook saved with the password "velmora".

The files are committed; run this again after changing them.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    sys.exit('make-xls.py needs python3-uno (apt-get install -y --no-install-recommends '
             'python3-uno libreoffice-calc)')


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


NAMES = [('张三', 1, datetime.date(2008, 3, 1), 92.5, '班长'),
         ('李四', 2, datetime.date(2008, 12, 18), 87.25, 'Li Si'),
         ('王五', 3, datetime.date(2009, 1, 31), 100, ''),
         ('赵六', 1, datetime.date(2007, 10, 1), 59.95, '长' * 6000)]
LONG_REMARK_ROW = 5  # the row of 赵六, whose remark spans records


def serial(day, epoch):
    return (day - epoch).days


def fill_names(doc, sheet, epoch):
    keys = doc.NumberFormats
    locale = uno.createUnoStruct('com.sun.star.lang.Locale')
    locale.Language, locale.Country = 'zh', 'CN'

    def code(text):
        key = keys.queryKey(text, locale, False)
        return key if key != -1 else keys.addNew(text, locale)

    header = ['姓名', '班级', '生日', '分数', '备注', '两倍', '称呼', '及格', '除零']
    for c, text in enumerate(header):
        sheet.getCellByPosition(c, 0).setString(text)
    for r, (name, klass, born, score, remark) in enumerate(NAMES, start=1):
        sheet.getCellByPosition(0, r).setString(name)
        sheet.getCellByPosition(1, r).setValue(klass)
        born_cell = sheet.getCellByPosition(2, r)
        born_cell.setValue(serial(born, epoch))
        born_cell.NumberFormat = code('YYYY"年"M"月"D"日"')
        score_cell = sheet.getCellByPosition(3, r)
        score_cell.setValue(score)
        score_cell.NumberFormat = code('0.0')
        if remark:
            sheet.getCellByPosition(4, r).setString(remark)
        sheet.getCellByPosition(5, r).setFormula('=D%d*2' % (r + 1))
        sheet.getCellByPosition(6, r).setFormula('=A%d&"同学"' % (r + 1))
        sheet.getCellByPosition(7, r).setFormula('=D%d>=60' % (r + 1))
        sheet.getCellByPosition(8, r).setFormula('=D%d/0' % (r + 1))


def fill_scores(sheet):
    rows = [('科目', '分数'), ('语文', 95), ('数学', 88)]
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            cell = sheet.getCellByPosition(c, r)
            if isinstance(value, str):
                cell.setString(value)
            else:
                cell.setValue(value)
    # A thousand strings more, so that the table crosses records between strings.
    for r in range(1000):
        sheet.getCellByPosition(2, r).setString('string %04d 字' % r)


def fill_days(doc, sheet, epoch):
    keys = doc.NumberFormats
    locale = uno.createUnoStruct('com.sun.star.lang.Locale')
    locale.Language, locale.Country = 'zh', 'CN'
    days = [('日期', 'YYYY/M/D', datetime.date(2024, 3, 1)),
            ('首日', 'YYYY-MM-DD', epoch),
            ('时刻', 'YYYY/M/D HH:MM', datetime.datetime(2026, 12, 18, 13, 45))]
    for c, (name, text, day) in enumerate(days):
        sheet.getCellByPosition(c, 0).setString(name)
        cell = sheet.getCellByPosition(c, 1)
        if isinstance(day, datetime.datetime):
            start = datetime.datetime(epoch.year, epoch.month, epoch.day)
            cell.setValue((day - start).total_seconds() / 86400)
        else:
            cell.setValue(serial(day, epoch))
        key = keys.queryKey(text, locale, False)
        cell.NumberFormat = key if key != -1 else keys.addNew(text, locale)


def new_workbook(desktop, sheet_names):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0,
                                       (prop('Hidden', True),))
    sheets = doc.Sheets
    for i, name in enumerate(sheet_names):
        if i < sheets.Count:
            sheets.getByIndex(i).Name = name
        else:
            sheets.insertNewByName(name, i)
    while sheets.Count > len(sheet_names):
        sheets.removeByName(sheets.getByIndex(sheets.Count - 1).Name)
    return doc


def save(doc, name, *extra):
    path = os.path.join(HERE, name)
    doc.storeToURL(uno.systemPathToFileUrl(path), (prop('FilterName', 'MS Excel 97'),) + extra)
    doc.close(True)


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
        sys.exit('make-xls.py needs soffice (apt-get install -y --no-install-recommends '
                 'libreoffice-calc)')
    with tempfile.TemporaryDirectory() as tmp:
        pipe = 'velmora-xls-%d' % os.getpid()
        office = subprocess.Popen(
            ['soffice', '-env:UserInstallation=file://' + os.path.join(tmp, 'profile'),
             '--headless', '--invisible', '--norestore', '--nologo',
             '--accept=pipe,name=%s;urp;' % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            context = connect(pipe)
            desktop = context.ServiceManager.createInstanceWithContext(
                'com.sun.star.frame.Desktop', context)
            epoch1900 = datetime.date(1899, 12, 30)

            doc = new_workbook(desktop, ['名单', '成绩', '空白'])
            fill_names(doc, doc.Sheets.getByIndex(0), epoch1900)
            fill_scores(doc.Sheets.getByIndex(1))
            save(doc, 'sheets.xls')

            doc = new_workbook(desktop, ['日子'])
            null_date = uno.createUnoStruct('com.sun.star.util.Date')
            null_date.Year, null_date.Month, null_date.Day = 1904, 1, 1
            doc.NullDate = null_date
            fill_days(doc, doc.Sheets.getByIndex(0), datetime.date(1904, 1, 1))
            save(doc, 'date1904.xls')

            doc = new_workbook(desktop, ['名单'])
            doc.Sheets.getByIndex(0).getCellByPosition(0, 0).setString('姓名')
            doc.Sheets.getByIndex(0).getCellByPosition(0, 1).setString('张三')
            save(doc, 'protected.xls', prop('Password', 'velmora'))
            try:
                desktop.terminate()
            except Exception:  # the bridge closes as soffice ends
                pass
            office.wait(timeout=60)
        finally:
            if office.poll() is None:
                office.kill()
                office.wait()


if __name__ == '__main__':
    main()
