#!/usr/bin/env python3
"""Writes a workbook of number formats and has a spreadsheet program show it.

    tests/data/formats/make-formats.py

Needs LibreOffice Calc (soffice; Debian: apt-get install -y
--no-install-recommends libreoffice-calc), only for this script: the tests
read what it leaves here and need no office suite.

1. formats.xlsx: a sheet of rows (what the row shows, the format code, the
   value as typed, and the value in a cell of that format), written here so
   that every code is exactly the one in the table below.
2. formats-shown.csv: the same sheet as Calc shows it, exported with "save
   cell contents as shown", under a Chinese (zh-CN) locale, as a Chinese
   office's spreadsheet shows it.
3. formats.ods, formats-office.xlsx and formats.xls: the workbook saved
   again by Calc, as an office suite writes its own files (the last in the
   Excel 97-2003 format).
4. longcode.xlsx and manyat.xlsx, for the reader's limits: a format code
   longer than spreadsheet programs write, and a code that would repeat a
   long text past a cell's length (written without Calc).
5. certificates.xlsx and id-number.xlsx, for velmora-batch: four people with
   an amount, a date, a time and a student number, and an ID number typed
   as a number (written without Calc).
6. written.ods: cells as other programs write them, each with the text it
   shows: booleans as 真 and 假, a formula's error, a number with no text.

The files are committed; run this again after changing the table.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 1, 1, 0, 0, 0)

# What the row shows, the format code, the value (a number, a str for a
# text cell, or a Cell written as it stands: a formula with its cached value,
# a boolean).
class Cell:
    def __init__(self, typed, type_, inner):
        self.typed, self.type, self.inner = typed, type_, inner


D = 46374  # 2026-12-18 as a day count from 1899-12-30
ROWS = [
    ("General keeps a short decimal", "General", 12.5),
    ("General shows a sum's binary noise as the decimal typed", "General", 0.1 + 0.2),
    ("General shows a negative whole number", "General", -42),
    ("0 rounds half away from zero", "0", 2.5),
    ("0 rounds a negative half away from zero", "0", -2.5),
    ("0 shows a small negative number rounded to zero without a sign", "0", -0.4),
    ("0.00 rounds 2.675 up, as its decimal digits say", "0.00", 2.675),
    ("0.00 rounds 1.005 up, as its decimal digits say", "0.00", 1.005),
    ("0.00 pads a whole number with zeros", "0.00", 12),
    ("0.00 rounds 0.125 up to 0.13", "0.00", 0.125),
    ("0.00 shows a tiny negative number rounded to zero without a sign", "0.00", -0.001),
    ("0.0 of a number with a long tail", "0.0", 86.33333333333333),
    ("#,##0 groups a million by thousands", "#,##0", 1234567),
    ("#,##0 of zero is a zero", "#,##0", 0),
    ("#,##0 rounds a negative number and groups it", "#,##0", -1234.5),
    ("#,##0 rounds 999.5 up to a thousand", "#,##0", 999.5),
    ("#,##0.00 of a negative number", "#,##0.00", -1234567.891),
    ("#,##0.00 of a small number has no separator", "#,##0.00", 12.3),
    ("#,### of zero shows nothing", "#,###", 0),
    ("#.## drops zeros after the point", "#.##", 3.1),
    ("0.0# shows the second place only when it is not zero", "0.0#", 3.14),
    ("0.0# with a zero second place", "0.0#", 3.1),
    ("0% of two thirds", "0%", 0.6666666666666666),
    ("0.00% of a rate", "0.00%", 0.12345),
    ("0% of a number over one", "0%", 1.5),
    ("000000 pads a student number with zeros", "000000", 123),
    ("00000 rounds before it pads", "00000", 123.6),
    ("000-0000 puts a dash among the figures", "000-0000", 1234567),
    ("@ shows a number as General", "@", 123),
    ("A quoted literal after the figures", '0.0" days"', 3),
    ("Backslashes escape single characters", "0\\k\\g", 12),
    ("A literal before the figures and the sign before the literal", '"No. "0', -5),
    ("Two sections: a negative number in the second, without its sign", "0.00;(0.00)", -5),
    ("Two sections: zero takes the first", "0.00;(0.00)", 0),
    ("Three sections: zero in the third", '0.00;(0.00);"zero"', 0),
    ("Three sections: a positive number in the first", '0.00;(0.00);"zero"', 5),
    ("An empty negative section hides negative numbers", "0;;0", -3),
    ("An empty zero section hides zero", "0;-0;;@", 0),
    ("A number no condition meets", "[>10]0;[<-10]0", 5),
    ("General among text, the sign first", '"Total: "General', -1.25),
    ("Question marks pad with spaces", "??0.0?", 1.5),
    ("Zero padding with a group separator", "0,000", 5),
    ("Places after the point only still show the whole number", ".00", 12.5),
    ("A percent with a place rounds on the decimal digits", "0.0%", 0.0005),
    ("Colours show no text", "[Red]0.00;[Blue]-0.00", -1.5),
    ("A colour in the first section", "[Green]#,##0", 1500),
    ("Conditions: a number over 100", '[>=100]"big "0;[<0]"negative "0;"small "0', 150),
    ("Conditions: a negative number", '[>=100]"big "0;[<0]"negative "0;"small "0', -5),
    ("Conditions: the rest", '[>=100]"big "0;[<0]"negative "0;"small "0', 50),
    ("A condition in the first section only", '[<=10]"low "0;"high "0', 42),
    ("A condition of below zero shows no sign", "[<0]0;0", -3),
    ("A condition below minus one keeps the sign", "[<=-1]0;0", -3),
    ("A condition below one keeps the sign", "[<1]0;0", -3),
    ("The yuan sign before grouped figures", "¥#,##0.00", 1234.5),
    ("The yuan sign and a negative number", "¥#,##0.00;¥-#,##0.00", -1234.5),
    ("A currency in brackets with its locale", "[$¥-804]#,##0.00", 1234.5),
    ("A dollar currency in brackets", "[$$-409]#,##0.00", 99.5),
    ("Accounting padding and fill are dropped", '_ ¥* #,##0.00_ ;_ ¥* \\-#,##0.00_ ;_ ¥* "-"??_ ;_ @_ ', 1234.5),
    ("Accounting: a negative amount", '_ ¥* #,##0.00_ ;_ ¥* \\-#,##0.00_ ;_ ¥* "-"??_ ;_ @_ ', -1234.5),
    ("Padding after a figure is no text", "#,##0_);(#,##0)", 1234),
    ("Padding: the negative section in brackets", "#,##0_);(#,##0)", -1234),
    ("Scientific with two places", "0.00E+00", 12345),
    ("Scientific of a small number", "0.00E+00", 0.000123),
    ("Scientific rounds up into the next power", "0.00E+00", 99999),
    ("Scientific of zero", "0.00E+00", 0),
    ("Scientific of a negative number", "0.00E+00", -12345),
    ("Engineering keeps the exponent a multiple of three", "##0.0E+0", 12345),
    ("Scientific with E- shows no plus sign", "0.0E-00", 12345),
    ("A fraction of one half", "# ?/?", 1.5),
    ("A fraction of a third", "# ?/?", 0.3333333333333333),
    ("A fraction with two-figure places", "# ??/??", 3.14159),
    ("An improper fraction", "?/?", 1.75),
    ("A fraction in quarters", "# ?/4", 1.3),
    ("Hundredths", "# ??/100", 0.37),
    ("A fraction of a whole number leaves the fraction blank", "# ?/?", 3.0),
    ("A fraction that rounds to a whole", "# ?/?", 0.99),
    ("A fraction too small for its places shows zero", "# ?/?", 0.05),
    ("A zero without a whole number is 0/1", "?/?", 0.0),
    ("A negative fraction below one", "# ?/?", -0.5),
    ("A three-figure denominator", "?/???", 3.14159265),
    ("A comma at the end shows thousands", "#,##0,", 1234567),
    ("Two commas at the end show millions", '0.0,,"M"', 1234567),
    ("A date with 年, 月 and 日", 'yyyy"年"m"月"d"日"', D),
    ("A date with slashes", "yyyy/m/d", D),
    ("A date with dashes and two-figure months", "yyyy-mm-dd", D + 3 - 350),
    ("A two-figure year", "yy-m-d", D),
    ("A month name in Chinese", "mmmm", D),
    ("A short month name in Chinese", "mmm", D),
    ("A weekday in Chinese", "dddd", D),
    ("A short weekday in Chinese", "ddd", D),
    ("The weekday token of Chinese spreadsheets", "aaaa", D),
    ("An English month name by its locale", "[$-409]mmmm d, yyyy", D),
    ("An English weekday by its locale", "[$-409]dddd", D),
    ("A date with a time", "yyyy/m/d h:mm", D + 0.5729166666666666),
    ("A time of hours and minutes", "h:mm", 0.5729166666666666),
    ("A time with seconds and leading zeros", "hh:mm:ss", 0.3756944444444444),
    ("Minutes are not rounded up by their seconds", "h:mm", 0.4375 + 59.4 / 86400),
    ("Seconds are cut, not rounded", "h:mm:ss", 0.4375 + 59.6 / 86400),
    ("Seconds are cut even a thousandth before the next", "h:mm:ss", 0.4375 + 59.9995 / 86400),
    ("Hundredths of a second are rounded", "h:mm:ss.00", (3600 + 1.006) / 86400),
    ("Tenths of a second do not round into the next second", "h:mm:ss.0", (3600 + 1.96) / 86400),
    ("Elapsed seconds are rounded", "[h]:mm:ss", 1 + 59.6 / 86400),
    ("Elapsed seconds below the half are not", "[h]:mm:ss", 1 + 59.4 / 86400),
    ("Elapsed minutes after rounding the seconds", "[h]:mm", 1 + 59.6 / 86400),
    ("Elapsed tenths of a second are rounded", "[h]:mm:ss.0", (3600 + 1.96) / 86400),
    ("Elapsed seconds", "[ss]", 0.0625),
    ("Elapsed hours of a negative duration", "[h]:mm", -1.5),
    ("Noon is 12 in twelve hours", "h AM/PM", 0.5),
    ("mm after hours is minutes, before a day months", "m/d hh:mm", D + 0.75),
    ("A/P shows the letter as written", "h:mm a/p", 0.5729166666666666),
    ("English AM/PM by its locale", "[$-409]h:mm AM/PM", 0.5729166666666666),
    ("A day's last second stays on its day", "yyyy/m/d", D + 0.99999),
    ("A time with AM/PM in a Chinese locale", "h:mm AM/PM", 0.5729166666666666),
    ("A morning time with AM/PM", "h:mm AM/PM", 0.3756944444444444),
    ("Hours and minutes with 时 and 分", 'h"时"mm"分"ss"秒"', 0.3756944444444444),
    ("Elapsed hours past a day", "[h]:mm", 1.5),
    ("Elapsed minutes", "[mm]:ss", 0.0625),
    ("Minutes, seconds and tenths", "mm:ss.0", 0.00071875),
    ("A year in Chinese numerals, 〇 for zero", '[DBNum1]yyyy"年"m"月"d"日"', D),
    ("A date in financial numerals", '[DBNum2]yyyy"年"m"月"d"日"', D),
    ("A number in Chinese numerals", "[DBNum1]0", 123),
    ("A number in financial numerals", "[DBNum2]0", 123),
    ("Chinese numerals with a zero inside", "[DBNum1]0", 1005),
    ("Chinese numerals of ten to nineteen", "[DBNum1]0", 15),
    ("Chinese numerals in General", "[DBNum1]General", 10010),
    ("Chinese numerals keep decimal places figure by figure", "[DBNum1]0.00", 12.5),
    ("Financial numerals with zeros inside", "[DBNum2]0", 10005),
    ("A time in Chinese numerals", "[DBNum1]h时mm分", 545 / 1440),
    ("The system long date", "[$-F800]dddd, mmmm dd, yyyy", D),
    ("A text section puts the text in quotes", '0;-0;0;"《"@"》"', "三国演义"),
    ("A text format before a text cell", '"No."@', "A12"),
    ("A number format leaves a text cell as it is", "0.00", "abc"),
    ("A division by zero", "General", Cell("=1/0", "e", "<f>1/0</f><v>#DIV/0!</v>")),
    ("A value that is not there", "General", Cell("=NA()", "e", "<f>NA()</f><v>#N/A</v>")),
    ("A true boolean", "General", Cell("TRUE", "b", "<v>1</v>")),
    ("A false boolean", "General", Cell("FALSE", "b", "<v>0</v>")),
    ("A date written as a date, in a date format", "yyyy/m/d h:mm",
     Cell("2026-12-18T13:45:00", "d", "<v>2026-12-18T13:45:00</v>")),
    ("A date written as a date, in a format of Chinese numerals", '[DBNum1]m"月"d"日"',
     Cell("2026-12-18", "d", "<v>2026-12-18</v>")),
] + [("Built-in format %d" % i, i, v) for i, v in [
    (1, 12.5), (2, 2.675), (3, 1234567), (4, -1234.5), (5, 1234.5), (6, -1234.5), (7, 1234.5),
    (8, -1234.5), (9, 0.125), (10, 0.12345), (11, 12345), (12, 1.5), (13, 3.14159),
    (14, D), (15, D), (16, D), (17, D), (18, 0.5729166666666666), (19, 0.5729166666666666),
    (20, 0.5729166666666666), (21, 0.5729166666666666), (22, D + 0.5729166666666666),
    (27, D), (28, D), (29, D), (30, D), (31, D), (32, 0.5729166666666666),
    (33, 0.5729166666666666), (34, 0.5729166666666666), (35, 0.5729166666666666), (36, D),
    (37, -1234), (38, -1234), (39, -1234.5), (40, -1234.5), (41, 1234), (42, 1234),
    (43, 1234.5), (44, 1234.5), (45, 0.5729166666666666), (46, 1.5), (47, 0.00071875),
    (48, 12345), (49, 123), (50, D), (51, D), (52, D), (53, D), (54, D), (55, 0.5729166666666666),
    (56, 0.5729166666666666), (57, D), (58, D)]]


def write_xlsx(path, rows):
    strings, index = [], {}

    def shared(text):
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return index[text]

    # A built-in format is named by its id alone, as the programs write them.
    codes, styles = {}, []
    for _, code, _ in rows:
        if code not in codes:
            codes[code] = code if isinstance(code, int) else 164 + len(
                [c for c in codes if not isinstance(c, int)])
    sheet = ['<row r="1">' + ''.join(
        '<c r="%s1" t="s"><v>%d</v></c>' % (col, shared(text))
        for col, text in zip("ABCD", ["Row", "Format", "Typed", "Shown"])) + '</row>']
    for r, (name, code, value) in enumerate(rows, start=2):
        style = list(codes).index(code) + 1
        typed = value if isinstance(value, str) else value.typed if isinstance(
            value, Cell) else repr(float(value))
        if isinstance(value, int) and abs(value) >= 10 ** 15:
            typed = str(value)
        cells = ['<c r="A%d" t="s"><v>%d</v></c>' % (r, shared(name)),
                 '<c r="B%d" t="s"><v>%d</v></c>' % (r, shared(
                     'id %d' % code if isinstance(code, int) else code)),
                 '<c r="C%d" t="s"><v>%d</v></c>' % (r, shared(typed))]
        if isinstance(value, Cell):
            cells.append('<c r="D%d" s="%d" t="%s">%s</c>' % (r, style, value.type, value.inner))
        elif isinstance(value, str):
            cells.append('<c r="D%d" s="%d" t="s"><v>%d</v></c>' % (r, style, shared(value)))
        else:
            cells.append('<c r="D%d" s="%d"><v>%s</v></c>' % (r, style, repr(float(value))))
        sheet.append('<row r="%d">%s</row>' % (r, ''.join(cells)))
    main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
    rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
    fmts = ''.join('<numFmt numFmtId="%d" formatCode="%s"/>'
                   % (i, escape(c, {'"': '&quot;'})) for c, i in codes.items()
                   if not isinstance(c, int))
    xfs = '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' + ''.join(
        '<xf numFmtId="%d" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
        % i for i in codes.values())
    entries = [
        ('[Content_Types].xml',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
         '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
         '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
         '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
         '</Types>'),
        ('_rels/.rels',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns='
         '"http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
         'Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel),
        ('xl/workbook.xml',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook xmlns="%s" '
         'xmlns:r="%s"><sheets><sheet name="Formats" sheetId="1" r:id="rId1"/></sheets>'
         '</workbook>' % (main, rel)),
        ('xl/_rels/workbook.xml.rels',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns='
         '"http://schemas.openxmlformats.org/package/2006/relationships">'
         '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
         '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
         '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
         '</Relationships>' % (rel, rel, rel)),
        ('xl/styles.xml',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><styleSheet xmlns="%s">'
         '<numFmts count="%d">%s</numFmts><fonts count="1"><font><sz val="11"/>'
         '<name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill '
         'patternType="none"/></fill></fills><borders count="1"><border/></borders>'
         '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
         '</cellStyleXfs><cellXfs count="%d">%s</cellXfs></styleSheet>'
         % (main, len([c for c in codes if not isinstance(c, int)]), fmts, len(codes) + 1, xfs)),
        ('xl/sharedStrings.xml',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><sst xmlns="%s" count="%d" '
         'uniqueCount="%d">%s</sst>' % (main, len(strings), len(strings), ''.join(
             '<si><t xml:space="preserve">%s</t></si>' % escape(s) for s in strings))),
        ('xl/worksheets/sheet1.xml',
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns="%s">'
         '<sheetData>%s</sheetData></worksheet>' % (main, ''.join(sheet))),
    ]
    with zipfile.ZipFile(path, 'w') as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode('utf-8'), compresslevel=9)


# Calc's own settings for the run: a fresh profile whose locale is zh-CN.
PROFILE = '''<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
  xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>zh-CN</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>en-US</value></prop></item>
</oor:items>
'''

# Field separator, text delimiter, UTF-8, first line, no column formats,
# language zh-CN (2052), quote no text cells as such, detect special numbers,
# and the 9th: save the cells' contents as shown.
CSV_FILTER = 'Text - txt - csv (StarCalc):44,34,76,1,,2052,false,true,true'


def soffice(profile, target, source, outdir):
    subprocess.run(['soffice', '-env:UserInstallation=file://' + profile, '--headless',
                    '--convert-to', target, '--outdir', outdir, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, LANG='zh_CN.UTF-8', LC_ALL='zh_CN.UTF-8'), timeout=300)


def write_written_ods(path):
    ns = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"')

    def cell(attrs, shown=None):
        inner = '<text:p>%s</text:p>' % shown if shown is not None else ''
        return '<table:table-cell %s>%s</table:table-cell>' % (attrs, inner)

    header = ''.join(cell('office:value-type="string"', t)
                     for t in ['真', '假', '错误', '数字', '无文本'])
    values = ''.join([
        cell('office:value-type="boolean" office:boolean-value="true"', '真'),
        cell('office:value-type="boolean" office:boolean-value="false"', '假'),
        cell('table:formula="of:=NA()" office:value-type="float" office:value="0" '
             'calcext:value-type="error"', '#N/A'),
        cell('office:value-type="float" office:value="12.5"', '12.50'),
        cell('office:value-type="float" office:value="7"'),
    ])
    content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s><office:body>'
               '<office:spreadsheet><table:table table:name="Written"><table:table-row>%s'
               '</table:table-row><table:table-row>%s</table:table-row></table:table>'
               '</office:spreadsheet></office:body></office:document-content>'
               % (ns, header, values))
    with zipfile.ZipFile(path, 'w') as z:
        for name, data, method in [
                ('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', zipfile.ZIP_STORED),
                ('content.xml', content, zipfile.ZIP_DEFLATED)]:
            info = zipfile.ZipInfo(name, date_time=STAMP)
            info.compress_type = method
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode('utf-8'))


def main():
    write_written_ods(os.path.join(HERE, 'written.ods'))
    write_xlsx(os.path.join(HERE, 'longcode.xlsx'), [('A code of 1001 figures', '0' * 1001, 1.0)])
    write_xlsx(os.path.join(HERE, 'manyat.xlsx'),
               [('A thousand @ and 1100 characters', '@' * 1000, 'x' * 1100)])
    write_xlsx(os.path.join(HERE, 'certificates.xlsx'), [
        ('张三', '"¥"#,##0.00', 1234.5),
        ('李四', 'yyyy"年"m"月"d"日"', D),
        ('王五', 'h:mm', 0.5729166666666666),
        ('赵六', '000000', 123),
    ])
    write_xlsx(os.path.join(HERE, 'id-number.xlsx'), [
        ('张三', '0', 110101200001011000),
        ('李四', '0', 440106200801011234),
    ])
    if not shutil.which('soffice'):
        sys.exit('make-formats.py needs soffice (apt-get install -y --no-install-recommends '
                 'libreoffice-calc)')
    source = os.path.join(HERE, 'formats.xlsx')
    write_xlsx(source, ROWS)
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, 'profile')
        os.makedirs(os.path.join(profile, 'user'))
        with open(os.path.join(profile, 'user', 'registrymodifications.xcu'), 'w') as f:
            f.write(PROFILE)
        out = os.path.join(tmp, 'out')
        soffice(profile, 'csv:' + CSV_FILTER, source, out)
        soffice(profile, 'ods', source, out)
        soffice(profile, 'xlsx:Calc MS Excel 2007 XML', os.path.join(out, 'formats.ods'),
                os.path.join(tmp, 'office'))
        soffice(profile, 'xls:MS Excel 97', os.path.join(out, 'formats.ods'),
                os.path.join(tmp, 'office'))
        with open(os.path.join(out, 'formats.csv'), encoding='utf-8', newline='') as f:
            shown = list(csv.reader(f))
        if [r[0] for r in shown[1:]] != [r[0] for r in ROWS]:
            sys.exit('the exported rows are not the rows of the table')
        shutil.copy(os.path.join(out, 'formats.csv'), os.path.join(HERE, 'formats-shown.csv'))
        shutil.copy(os.path.join(out, 'formats.ods'), os.path.join(HERE, 'formats.ods'))
        shutil.copy(os.path.join(tmp, 'office', 'formats.xlsx'),
                    os.path.join(HERE, 'formats-office.xlsx'))
        shutil.copy(os.path.join(tmp, 'office', 'formats.xls'), os.path.join(HERE, 'formats.xls'))


if __name__ == '__main__':
    main()
