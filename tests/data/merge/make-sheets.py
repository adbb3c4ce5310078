#!/usr/bin/env python3
"""Writes the XLSX and ODS files the merge tests read, into this folder.

    tests/data/merge/make-sheets.py

The files are committed; run this again after changing it. Every entry gets
the same time stamp, so the same zlib writes the same bytes.
"""
import os
import random
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 1, 1, 0, 0, 0)


def write_zip(name, entries, compress=zipfile.ZIP_DEFLATED):
    """entries: (entry name, text or bytes[, compression]) in order."""
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, 'w') as z:
        for entry in entries:
            entry_name, data = entry[0], entry[1]
            method = entry[2] if len(entry) > 2 else compress
            info = zipfile.ZipInfo(entry_name, date_time=STAMP)
            info.compress_type = method
            info.external_attr = 0o644 << 16
            if isinstance(data, str):
                data = data.encode('utf-8')
            z.writestr(info, data, compresslevel=9 if method == zipfile.ZIP_DEFLATED else None)
    return path


def scattered(count, seed):
    """count letters, nearly all x: text that deflate packs about 80 to 1,
    under the ratio at which a reader takes an entry for a zip bomb."""
    rng = random.Random(seed)
    return ''.join(rng.choice('x' * 127 + 'y') for _ in range(count))


def write_bytes(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


# ---------------------------------------------------------------- XLSX

MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
RELS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG_RELS = 'http://schemas.openxmlformats.org/package/2006/relationships'


def xml(body):
    return '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n' + body


def esc(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def sst(strings):
    """strings: plain texts, or raw <si> bodies starting with '<'."""
    items = ''.join(s if s.startswith('<') else '<si><t xml:space="preserve">%s</t></si>' % esc(s)
                    for s in strings)
    return xml('<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
               % (MAIN, len(strings), len(strings), items))


def styles(custom, xfs):
    """custom: {id: formatCode}; xfs: numFmtIds of the cell styles."""
    fmts = ''.join('<numFmt numFmtId="%d" formatCode="%s"/>' % (i, esc(c).replace('"', '&quot;'))
                   for i, c in custom.items())
    cells = ''.join('<xf numFmtId="%d" fontId="0" fillId="0" borderId="0" xfId="0"%s/>'
                    % (n, ' applyNumberFormat="1"' if n else '') for n in xfs)
    return xml('<styleSheet xmlns="%s"><numFmts count="%d">%s</numFmts>'
               '<fonts count="1"><font><sz val="11"/></font></fonts>'
               '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
               '<borders count="1"><border/></borders>'
               # A date style among the cell style formats must not count.
               '<cellStyleXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellStyleXfs>'
               '<cellXfs count="%d">%s</cellXfs></styleSheet>'
               % (MAIN, len(custom), fmts, len(xfs), cells))


def worksheet(rows):
    return xml('<worksheet xmlns="%s" xmlns:r="%s"><dimension ref="A1"/>'
               '<sheetViews><sheetView workbookViewId="0"/></sheetViews>'
               '<sheetFormatPr defaultRowHeight="15"/><cols><col min="1" max="5" width="12"/></cols>'
               '<sheetData>%s</sheetData><pageMargins left="0.7" right="0.7" top="0.75" '
               'bottom="0.75" header="0.3" footer="0.3"/></worksheet>' % (MAIN, RELS, rows))


def xlsx(name, sheets, strings=None, style=None, date1904=False, chart_sheets=()):
    """sheets: (sheet name, worksheet xml); chart_sheets: names of sheets
    whose part is a chart sheet."""
    types = ['<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
             'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>',
             '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
             'officedocument.spreadsheetml.sheet.main+xml"/>']
    book_rels = []
    sheet_list = []
    entries = []
    for i, (sheet_name, body) in enumerate(sheets, 1):
        kind = 'chartsheet' if sheet_name in chart_sheets else 'worksheet'
        folder = 'chartsheets' if kind == 'chartsheet' else 'worksheets'
        part = '%s/sheet%d.xml' % (folder, i)
        types.append('<Override PartName="/xl/%s" ContentType="application/vnd.openxmlformats-'
                     'officedocument.spreadsheetml.%s+xml"/>' % (part, kind))
        book_rels.append('<Relationship Id="rId%d" Type="%s/%s" Target="%s"/>'
                         % (i, RELS, kind, part))
        sheet_list.append('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (esc(sheet_name), i, i))
        entries.append(('xl/' + part, body))
    n = len(sheets)
    if style is not None:
        book_rels.append('<Relationship Id="rId%d" Type="%s/styles" Target="styles.xml"/>'
                         % (n + 1, RELS))
        entries.append(('xl/styles.xml', style))
    if strings is not None:
        book_rels.append('<Relationship Id="rId%d" Type="%s/sharedStrings" '
                         'Target="/xl/sharedStrings.xml"/>' % (n + 2, RELS))
        entries.append(('xl/sharedStrings.xml', strings))
    book = xml('<workbook xmlns="%s" xmlns:r="%s"><workbookPr%s/><bookViews><workbookView/>'
               '</bookViews><sheets>%s</sheets></workbook>'
               % (MAIN, RELS, ' date1904="1"' if date1904 else '', ''.join(sheet_list)))
    head = [
        ('[Content_Types].xml', xml('<Types xmlns="http://schemas.openxmlformats.org/package/'
                                    '2006/content-types">%s</Types>' % ''.join(types))),
        ('_rels/.rels', xml('<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/'
                            'officeDocument" Target="xl/workbook.xml"/></Relationships>'
                            % (PKG_RELS, RELS))),
        ('xl/workbook.xml', book),
        ('xl/_rels/workbook.xml.rels', xml('<Relationships xmlns="%s">%s</Relationships>'
                                           % (PKG_RELS, ''.join(book_rels)))),
    ]
    return write_zip(name, head + entries)


def row(number, cells, attrs=''):
    return '<row r="%d"%s>%s</row>' % (number, attrs, cells) if number else '<row>%s</row>' % cells


def s(ref, index, style=None):
    return '<c r="%s"%s t="s"><v>%d</v></c>' % (ref, ' s="%d"' % style if style else '', index)


def n(ref, value, style=None):
    return '<c%s%s><v>%s</v></c>' % (' r="%s"' % ref if ref else '',
                                     ' s="%d"' % style if style else '', value)


def inline(ref, text):
    return '<c%s t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (
        ' r="%s"' % ref if ref else '', esc(text))


def cell(ref, type_, inner, style=None):
    return '<c%s%s t="%s">%s</c>' % (' r="%s"' % ref if ref else '',
                                     ' s="%d"' % style if style else '', type_, inner)


# Styles of the basic workbook, by index:
# 0 General, 1 date (14), 2 date and time (22), 3 年月日, 4 a number with
# "days" quoted, 5 a time (20), 6 colours and a locale around General, 7 an
# elapsed time, 8 a percentage (10), 9 month names only, 10 AM/PM time.
BASIC_STYLES = styles({164: 'yyyy"年"m"月"d"日"', 165: '0.0" days"',
                       166: '[Red][<0]0;[$-804]General', 167: '[h]:mm:ss', 168: 'mmm',
                       169: 'h:mm AM/PM'},
                      [0, 14, 22, 164, 165, 20, 166, 167, 10, 168, 169])

BASIC_STRINGS = sst([
    'Name', 'Score',
    # Rich text with a phonetic guide that is no part of the text.
    '<si><r><t>No</t></r><r><rPr><b/></rPr><t>te</t></r><rPh sb="0" eb="1"><t>ノ</t></rPh>'
    '<phoneticPr fontId="1"/></si>',
    '张三',
    'a_x000D_b and _x005F_x0041_',
])

BASIC_SHEET = worksheet(''.join([
    row(1, s('A1', 0) + s('B1', 1) + inline('C1', 'Date') +
        cell('D1', 'inlineStr', '<is><r><t>Pass</t></r><r><t>ed</t></r></is>') + s('E1', 2)),
    row(2, s('A2', 3) + n('B2', '12') + n('C2', '45352', 1) + cell('D2', 'b', '<v>1</v>') +
        cell('E2', 'str', '<f>"o"&amp;"k"</f><v>ok</v>')),
    # No row or cell references: each follows the one before.
    row(0, inline(None, 'Li Si') + n(None, '12.5') + n(None, '45352.572916666664', 2) +
        cell(None, 'b', '<v>0</v>') + '<c><f>B3*2</f><v>25</v></c>'),
    row(4, inline('A4', 'Wang') + n('B4', '1.2E1') + n('C4', '45352', 3) +
        n('D4', '0.30000000000000004') + cell('E4', 'e', '<f>1/0</f><v>#DIV/0!</v>')),
    # Gaps inside a row, then a missing row.
    row(5, inline('A5', 'Zhao') + n('C5', '3', 4)),
    row(7, inline('A7', 'x') + n('B7', '-3', 6) + n('C7', '0.5', 5) + n('D7', '1.5', 7) +
        n('E7', '1E+21')),
    row(8, s('A8', 4) + n('B8', '0.1', 8) + n('C8', '60', 1) + n('D8', '59', 1) +
        n('E8', '61', 1)),
    row(9, inline('A9', ' a  b ') + n('B9', '1', 1) + n('C9', '45352', 9) +
        cell('D9', 'd', '<v>2024-03-01T08:00:00</v>') + n('E9', '0.75', 10)),
    # Styled cells without values, an empty row: no records at the end.
    row(10, '<c r="A10" s="1"/><c r="B10" s="2"/>'),
    row(11, ''),
    row(12, '<c r="C12" t="s"/>', ' spans="1:5"'),
]))

SECOND_SHEET = worksheet(row(1, inline('A1', 'Key') + inline('B1', 'Value')) +
                         row(3, inline('A3', 'a') + n('B3', '1')))

xlsx('basic.xlsx', [('成绩', BASIC_SHEET), ('Second', SECOND_SHEET)], BASIC_STRINGS, BASIC_STYLES)

xlsx('date1904.xlsx', [('Dates', worksheet(
    row(1, inline('A1', 'When') + inline('B1', 'Then')) +
    row(2, n('A2', '0', 1) + n('B2', '43890.5', 2)) +
    row(3, n('A3', '1462', 1) + n('B3', '-1', 1))))],
    None, styles({}, [0, 14, 22]), date1904=True)

# The header starts below empty rows; a sheet without shared strings or
# styles, with an empty cell beyond the header.
xlsx('plain.xlsx', [('Plain', worksheet(
    row(3, inline('A3', 'Only')) + row(4, inline('A4', 'one')) +
    row(6, inline('A6', 'two') + n('B6', ''))))])

# Every element with a prefix, as some libraries write them, in the strict
# form's namespace.
def prefixed(text):
    import re
    text = text.replace('xmlns="%s"' % MAIN, 'xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main"')
    return re.sub(r'<(/?)([A-Za-z]\w*)', r'<\1x:\2', text)


xlsx('prefixed.xlsx', [('Prefixed', prefixed(worksheet(
    row(1, s('A1', 0) + inline('B1', 'Score')) +
    row(2, s('A2', 1) + n('B2', '45352', 1)))))],
    prefixed(sst(['Name', '<si><r><t>Li</t></r><r><t> Si</t></r></si>'])),
    prefixed(styles({}, [0, 14])))

# One fault a sheet; each test names the sheet.
FAULT_STRINGS = sst(['Name', 'Score'])
header = row(1, s('A1', 0) + s('B1', 1))
xlsx('faults.xlsx', [
    ('badindex', worksheet(header + row(2, s('A2', 99)))),
    ('beyond', worksheet(header + row(2, inline('A2', 'a') + inline('D2', 'stray')))),
    ('badnumber', worksheet(header + row(2, n('B2', 'twelve')))),
    ('badbool', worksheet(header + row(2, cell('B2', 'b', '<v>yes</v>')))),
    ('duplicate', worksheet(row(1, s('A1', 0) + s('B1', 1) + s('C1', 0)))),
    ('emptyname', worksheet(row(1, s('A1', 0) + s('C1', 1)))),
    ('blankname', worksheet(row(1, s('A1', 0) + inline('B1', '  ')))),
    ('empty', worksheet(row(1, '<c r="A1" s="0"/>'))),
    ('outoforder', worksheet(header + row(2, inline('C2', 'c') + inline('B2', 'b')))),
    ('rowsback', worksheet(header + row(3, inline('A3', 'x')) + row(2, inline('A2', 'y')))),
    ('notxml', worksheet(header).replace('</sheetData>', '<row r="2"><c r="A2"></row>'
                                         '</sheetData>')),
    ('toomany', worksheet(header + row(1048577, inline('A1048577', 'far')))),
    ('long', worksheet(header + row(2, inline('B2', 'x' * (2 << 20))))),
    ('Chart', xml('<chartsheet xmlns="%s"/>' % MAIN)),
], FAULT_STRINGS, styles({}, [0]), chart_sheets=('Chart',))

# Hostile files.
# 64 MiB of elements a reader skips, packed about 1000 to 1.
bomb = worksheet(row(1, inline('A1', 'Name')) + '<x/>' * (16 << 20) + row(2, inline('A2', 'x')))
xlsx('bomb.xlsx', [('Bomb', bomb)])

laughs = ('<?xml version="1.0"?>\n<!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa">'
          + ''.join('<!ENTITY %s "%s">' % (chr(ord('b') + i), ('&%s;' % chr(ord('a') + i)) * 10)
                    for i in range(9))
          + ']>\n<sst xmlns="%s"><si><t>&j;</t></si></sst>' % MAIN)
xlsx('entities.xlsx', [('Sheet1', worksheet(row(1, s('A1', 0))))], laughs)

big = worksheet(row(1, inline('A1', 'Name')) + row(2, inline('A2', scattered(5 << 20, 1))))
xlsx('bigcell.xlsx', [('Big', big)])

# A cell nested 100,000 elements deep, about a kilobyte packed.
deep = worksheet(row(1, inline('A1', 'Name') + inline('B1', 'Note')) +
                 row(2, inline('A2', 'x') + '<c r="B2">' + '<x>' * 100000 + '</x>' * 100000 +
                     '</c>'))
xlsx('deep.xlsx', [('Deep', deep)])

with open(os.path.join(HERE, 'basic.xlsx'), 'rb') as f:
    whole = f.read()
write_bytes('truncated.xlsx', whole[:len(whole) // 2])
write_bytes('notzip.xlsx', 'Name,Score\n张三,12\n'.encode('utf-8'))
write_bytes('empty.xlsx', b'')

# ---------------------------------------------------------------- ODS

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3"')
SPREADSHEET = 'application/vnd.oasis.opendocument.spreadsheet'


def content(tables):
    return xml('<office:document-content %s><office:automatic-styles><style/>'
               '</office:automatic-styles><office:body><office:spreadsheet>'
               '<table:calculation-settings/>%s<table:named-expressions/>'
               '</office:spreadsheet></office:body></office:document-content>'
               % (NS, ''.join(tables)))


def table(name, rows):
    return ('<table:table table:name="%s"><table:table-column table:number-columns-repeated="5"/>'
            '%s</table:table>' % (esc(name), rows))


def ods(name, body, mimetype=SPREADSHEET):
    manifest = xml('<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:'
                   'manifest:1.0" manifest:version="1.3"><manifest:file-entry '
                   'manifest:full-path="/" manifest:media-type="%s"/><manifest:file-entry '
                   'manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                   '</manifest:manifest>' % mimetype)
    return write_zip(name, [('mimetype', mimetype, zipfile.ZIP_STORED),
                            ('content.xml', body), ('META-INF/manifest.xml', manifest)])


def tr(cells, repeat=None):
    return '<table:table-row%s>%s</table:table-row>' % (
        ' table:number-rows-repeated="%d"' % repeat if repeat else '', cells)


def tc(inner='', repeat=None, **attrs):
    a = ''.join(' %s="%s"' % (k.replace('__', ':').replace('_', '-'), v)
                for k, v in attrs.items())
    if repeat:
        a += ' table:number-columns-repeated="%d"' % repeat
    return '<table:table-cell%s>%s</table:table-cell>' % (a, inner) if inner else \
        '<table:table-cell%s/>' % a


def text(t):
    return tc('<text:p>%s</text:p>' % t, office__value_type='string')


def num(value, shown, kind='float'):
    return tc('<text:p>%s</text:p>' % shown, office__value_type=kind, office__value=value)


BASIC_ODS = content([
    table('成绩', ''.join([
        '<table:table-header-rows>',
        tr(text('Name') + text('Score') + text('Date') + text('Passed') + text('Note')),
        '</table:table-header-rows>',
        tr(text('张三') + num('12', '12.00') +
           tc('<text:p>03/01/24</text:p>', office__value_type='date',
              office__date_value='2024-03-01') +
           tc('<text:p>TRUE</text:p>', office__value_type='boolean', office__boolean_value='true') +
           text('Good <text:span text:style-name="T1">work</text:span>')),
        tr(text('Li<text:s text:c="2"/>Si') + num('12.5', '12.50 €', 'currency') +
           tc('<text:p>03/01/24 13:45</text:p>', office__value_type='date',
              office__date_value='2024-03-01T13:45:00') +
           tc('<text:p>FALSE</text:p>', office__value_type='boolean',
              office__boolean_value='false') +
           tc('<text:p>25</text:p>', table__formula='of:=[.B3]*2', office__value_type='float',
              office__value='25')),
        '<table:table-row-group>',
        tr(tc('<text:p>line1</text:p><text:p>line2</text:p>', office__value_type='string') +
           num('0.125', '12.5%', 'percentage') +
           tc('<text:p>13:45:00</text:p>', office__value_type='time',
              office__time_value='PT13H45M00S') +
           tc('<text:p>36:00</text:p>', office__value_type='time', office__time_value='P1DT12H') +
           text('a<text:tab/>b<text:line-break/>c')),
        '</table:table-row-group>',
        # Repeated cells: a value twice, two empty ones, a value.
        tr(tc('<text:p>x</text:p>', 2, office__value_type='string') + tc(repeat=2) + text('end')),
        # Empty rows followed by a value are records.
        tr(tc(repeat=5), 3),
        tr(tc('<office:annotation><dc:creator>me</dc:creator><text:p>comment</text:p>'
              '</office:annotation><text:p>visible</text:p>', office__value_type='string') +
           '<table:covered-table-cell/>' +
           tc('<text:p>shown</text:p>', office__value_type='string', office__string_value='sv') +
           num('1e-7', '0') + text('  a \n  b')),
        tr(text('r'), 2),
        # What a spreadsheet program writes after the last row: no records.
        tr(tc(repeat=16384), 1048000),
        tr(tc(repeat=16384)),
    ])),
    table('Second', tr(text('Key') + text('Value')) + tr(tc(repeat=2)) +
          tr(text('a') + num('1', '1'))),
])
ods('basic.ods', BASIC_ODS)

ods_header = tr(text('Name') + text('Score'))
ods('faults.ods', content([
    table('duplicate', tr(text('Name') + text('Score') + text('Name'))),
    table('emptyname', tr(text('Name') + tc() + text('Score'))),
    table('beyond', ods_header + tr(text('a') + tc(repeat=3) + text('stray'))),
    table('badnumber', ods_header + tr(tc(office__value_type='float', office__value='twelve'))),
    table('baddate', ods_header + tr(tc(office__value_type='date', office__date_value='soon'))),
    table('badtime', ods_header + tr(tc(office__value_type='time', office__time_value='P1Y'))),
    table('empty', tr(tc(repeat=1024), 1048576)),
    table('wide', ods_header + tr(text('x') + tc('<text:p>y</text:p>', 100000,
                                                 office__value_type='string'))),
    table('spaces', ods_header + tr(text('<text:s text:c="1000000000"/>'))),
    table('long', ods_header + tr(text('') + text('y' * (2 << 20)))),
    table('toomany', ods_header + tr(tc(repeat=2), 1048575) + tr(text('far'))),
    table('notxml', ods_header + '<table:table-row><table:table-cell></table:table-row>'),
]))

ods('bomb.ods', content([table('Bomb', tr(text('Name')) + '<x/>' * (16 << 20) + tr(text('x')))]))
ods('entities.ods', '<?xml version="1.0"?>\n<!DOCTYPE office:document-content ['
    '<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>\n'
    + content([table('Sheet1', tr(text('&b;')))]).split('\n', 1)[1])
ods('bigcell.ods', content([table('Big', tr(text('Name')) + tr(text(scattered(5 << 20, 2))))]))
ods('deep.ods', content([table('Deep', tr(text('Name')) + tr(text(
    '<text:span>' * 100000 + 'x' + '</text:span>' * 100000)))]))
ods('text.ods', content([table('T', tr(text('Name')))]), 'application/vnd.oasis.opendocument.text')

with open(os.path.join(HERE, 'basic.ods'), 'rb') as f:
    whole = f.read()
write_bytes('truncated.ods', whole[:len(whole) // 2])
write_bytes('notzip.ods', 'Name\tScore\n张三\t12\n'.encode('utf-8'))
write_bytes('empty.ods', b'')
# Each kind named as the other.
with open(os.path.join(HERE, 'basic.xlsx'), 'rb') as f:
    write_bytes('workbook.ods', f.read())
write_bytes('spreadsheet.xlsx', whole)

# ---------------------------------------------------------------- honour roll

# 200 certificates for docs/certificate-fields.ini, kept as an office's
# spreadsheet program keeps them: shared strings, the date a date cell.
SURNAMES = '王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗'
GIVEN = ['晓雨', '子墨', '思琪', '一凡', '浩然', '雨桐', '俊杰', '欣怡', '宇轩', '梓涵', '明', '婷']
HONOURS = ['三好学生', '优秀学生干部', '学习标兵', '进步之星']
HONOUR_HEADER = ['姓名', '学年', '荣誉', '编号', '日期']


def honour_roll(count):
    strings = HONOUR_HEADER + ['2025-2026'] + HONOURS
    rows = [row(1, ''.join(s('%s1' % c, i) for i, c in enumerate('ABCDE')))]
    for k in range(count):
        r = k + 2
        name = SURNAMES[k % len(SURNAMES)] + GIVEN[(k // len(SURNAMES) + k) % len(GIVEN)]
        strings += [name, '2026-%04d' % (k + 1)]
        rows.append(row(r, s('A%d' % r, len(strings) - 2) + s('B%d' % r, 5) +
                        s('C%d' % r, 6 + k % len(HONOURS)) + s('D%d' % r, len(strings) - 1) +
                        n('E%d' % r, 46374, 1)))  # 2026-12-18
    return worksheet(''.join(rows)), sst(strings)


honour_sheet, honour_strings = honour_roll(200)
xlsx('honours-200.xlsx', [('获奖名单', honour_sheet)], honour_strings, styles({}, [0, 14]))

# ---------------------------------------------------------------- crafted archives
# What no zip program writes, byte by byte: sizes in the headers that lie,
# entries that share their packed data.


def crafted_zip(name, entries):
    """entries: dicts with name and data, and optionally declared (the packed
    size the headers give), padding (bytes after the packed data) and shares
    (the index of an earlier entry whose local header the directory gives)."""
    out, directory, offsets, fields = b'', b'', [], []
    for e in entries:
        entry_name = e['name'].encode('utf-8')
        if 'shares' in e:
            offset, common = offsets[e['shares']], fields[e['shares']]
        else:
            packer = zlib.compressobj(9, zlib.DEFLATED, -15)
            packed = packer.compress(e['data']) + packer.flush()
            common = struct.pack('<HHHHHIII', 20, 0x800, 8, 0, 0x21, zlib.crc32(e['data']),
                                 e.get('declared', len(packed)), len(e['data']))
            offset = len(out)
            out += (struct.pack('<I', 0x04034B50) + common +
                    struct.pack('<HH', len(entry_name), 0) + entry_name + packed +
                    e.get('padding', b''))
        offsets.append(offset)
        fields.append(common)
        directory += (struct.pack('<IH', 0x02014B50, 20) + common +
                      struct.pack('<HHHHHII', len(entry_name), 0, 0, 0, 0, 0, offset) +
                      entry_name)
    out += directory + struct.pack('<IHHHHIIH', 0x06054B50, 0, 0, len(entries), len(entries),
                                   len(directory), len(out), 0)
    write_bytes(name, out)


def xlsx_parts(sheet_xml):
    """A workbook's parts, the sheet last."""
    return [
        {'name': '_rels/.rels', 'data': xml(
            '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
            'Target="xl/workbook.xml"/></Relationships>' % (PKG_RELS, RELS)).encode()},
        {'name': 'xl/workbook.xml', 'data': xml(
            '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="Sheet1" sheetId="1" '
            'r:id="rId1"/></sheets></workbook>' % (MAIN, RELS)).encode()},
        {'name': 'xl/_rels/workbook.xml.rels', 'data': xml(
            '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
            'Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="%s/sharedStrings" '
            'Target="sharedStrings.xml"/></Relationships>' % (PKG_RELS, RELS, RELS)).encode()},
        {'name': 'xl/worksheets/sheet1.xml', 'data': sheet_xml.encode()},
    ]


# 4.5 MiB of elements a reader skips, packed 1000 to 1, the packed size in
# the headers an eightieth of that and the rest of it padding after the
# deflate stream: a ratio taken from the headers would pass it.
padded = xlsx_parts(worksheet(row(1, inline('A1', 'Name')) + '<x/>' * (1152 << 10) +
                              row(2, inline('A2', 'x'))))
packer = zlib.compressobj(9, zlib.DEFLATED, -15)
real = len(packer.compress(padded[-1]['data']) + packer.flush())
declared = len(padded[-1]['data']) // 80
padded[-1].update(declared=declared, padding=b'\0' * (declared - real))
crafted_zip('padded.xlsx', padded)

# The same sheet, its packed size in the headers larger than the file.
forged = xlsx_parts(padded[-1]['data'].decode())
forged[-1].update(declared=1 << 20)
crafted_zip('forged.xlsx', forged)

# The sheet's entry in the directory twice more, as the shared strings and as
# a picture, at the sheet's local header.
shared = xlsx_parts(worksheet(row(1, inline('A1', 'Name')) + row(2, inline('A2', 'x'))))
crafted_zip('overlapping.xlsx', shared + [
    {'name': 'xl/sharedStrings.xml', 'data': shared[-1]['data'], 'shares': 3},
    {'name': 'xl/media/image1.png', 'data': shared[-1]['data'], 'shares': 3}])

# The basic workbook with zip64 fields in its local headers, which makes
# them longer than the directory's entries say.
with zipfile.ZipFile(os.path.join(HERE, 'basic.xlsx')) as source, \
        zipfile.ZipFile(os.path.join(HERE, 'zip64.xlsx'), 'w') as z:
    for info in source.infolist():
        entry = zipfile.ZipInfo(info.filename, date_time=STAMP)
        entry.compress_type = zipfile.ZIP_DEFLATED
        with z.open(entry, 'w', force_zip64=True) as f:
            f.write(source.read(info))

# ---------------------------------------------------------------- password-protected files
# A workbook saved with a password is a compound file (the container of older
# Office documents) holding the encrypted package and how it was encrypted;
# its directory is all a reader needs to see. Entries are 128 bytes; with
# 512-byte sectors the directory takes two, chained in the allocation table.
FREE, END, FAT_SECTOR, NONE = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def directory_entry(name, kind, child=NONE):
    encoded = (name + '\0').encode('utf-16-le')
    return (encoded.ljust(64, b'\0') + struct.pack('<HBB', len(encoded), kind, 1) +
            struct.pack('<III', NONE, NONE, child) + b'\0' * 16 + b'\0' * 4 + b'\0' * 16 +
            struct.pack('<IQ', END, 0))


def compound_file(name, streams, shift=9):
    sector = 1 << shift
    entries = [directory_entry('Root Entry', 5, 1)] + [
        directory_entry(s, 1 if s.startswith('\x06') else 2) for s in streams]
    per_sector = sector // 128
    directory = b''.join(entries)
    directory += b'\0' * (-len(directory) % sector)
    dir_sectors = len(directory) // sector
    fat = [FAT_SECTOR] + [i + 2 for i in range(dir_sectors - 1)] + [END]
    fat += [FREE] * (sector // 4 - len(fat))
    header = (bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 +
              struct.pack('<HHHHH', 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6) +
              b'\0' * 6 + struct.pack('<IIIIIIIII', dir_sectors if shift == 12 else 0, 1, 1, 0,
                                      4096, END, 0, END, 0) +
              struct.pack('<109I', 0, *([FREE] * 108)))
    header = header.ljust(sector, b'\0')
    assert len(entries) <= per_sector * dir_sectors
    write_bytes(name, header + struct.pack('<%dI' % (sector // 4), *fat) + directory)


ENCRYPTED = ['\x06DataSpaces', 'Version', 'DataSpaceMap', 'EncryptionInfo', 'EncryptedPackage']
compound_file('protected.xlsx', ENCRYPTED)
compound_file('protected-4k.xlsx', ENCRYPTED, 12)
# An older workbook under the newer name: a compound file with nothing encrypted.
compound_file('older.xlsx', ['Workbook', '\x05SummaryInformation'])


def noise(count, seed):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(count))


# An OpenDocument file saved with a password: its content encrypted (noise,
# here), the manifest saying how.
MANIFEST_NS = 'urn:oasis:names:tc:opendocument:xmlns:manifest:1.0'
protected_manifest = xml(
    '<manifest:manifest xmlns:manifest="%s" manifest:version="1.3"><manifest:file-entry '
    'manifest:full-path="/" manifest:media-type="%s"/><manifest:file-entry '
    'manifest:full-path="content.xml" manifest:media-type="text/xml" manifest:size="2048">'
    '<manifest:encryption-data manifest:checksum-type="urn:oasis:names:tc:opendocument:xmlns:'
    'manifest:1.0#sha256-1k" manifest:checksum="AAAA"><manifest:algorithm '
    'manifest:algorithm-name="http://www.w3.org/2001/04/xmlenc#aes256-cbc" '
    'manifest:initialisation-vector="AAAA"/><manifest:key-derivation '
    'manifest:key-derivation-name="PBKDF2" manifest:key-size="32" '
    'manifest:iteration-count="100000" manifest:salt="AAAA"/></manifest:encryption-data>'
    '</manifest:file-entry></manifest:manifest>' % (MANIFEST_NS, SPREADSHEET))
write_zip('protected.ods', [('mimetype', SPREADSHEET, zipfile.ZIP_STORED),
                            ('content.xml', noise(2048, 3), zipfile.ZIP_STORED),
                            ('META-INF/manifest.xml', protected_manifest)])
# Newer files encrypt the whole package into one entry beside the manifest.
write_zip('protected-package.ods', [
    ('mimetype', SPREADSHEET, zipfile.ZIP_STORED),
    ('encrypted-package', noise(2048, 4), zipfile.ZIP_STORED),
    ('META-INF/manifest.xml', protected_manifest.replace('"content.xml"', '"encrypted-package"'))])
