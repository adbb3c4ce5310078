#!/usr/bin/env python3
"""Writes the files with a title above their field names, as a class list
made in a spreadsheet often is, and has a spreadsheet program save them.

    tests/data/header/make-header.py

Needs LibreOffice Calc (soffice; Debian: apt-get install -y
--no-install-recommends libreoffice-calc), only for this script: the tests
read what it leaves here and need no office suite.

1. title.csv: a title in the first row, as a spreadsheet's CSV export
   writes it (its empty cells as commas), the field names in the second
   (one with a blank after it), and records whose dates are typed as text.
2. title.xlsx and title.ods: the same rows opened and saved by Calc, every
   cell as text, as an office suite writes its own files.

The files are committed; run this again after changing the rows.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

ROWS = [
    ['2026 届学生获奖名单', '', '', ''],
    ['姓名', '学校 ', '奖项', '日期'],
    ['张三', '第一中学', '一等奖', '2026/1/5'],
    ['李四', '第二中学', '二等奖', '2026年12月18日'],
    ['王五', '第三中学', '三等奖', '2026.3.8'],
]

# Comma, quote, UTF-8, from line 1, no column formats, zh-CN, and every cell
# as text (no special numbers detected), so the dates stay typed text.
CSV_IMPORT = '44,34,76,1,,2052,false,false'


def soffice(profile, target, source, outdir):
    subprocess.run(['soffice', '-env:UserInstallation=file://' + profile, '--headless',
                    '--infilter=Text - txt - csv (StarCalc):' + CSV_IMPORT,
                    '--convert-to', target, '--outdir', outdir, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, LANG='zh_CN.UTF-8', LC_ALL='zh_CN.UTF-8'), timeout=300)


def main():
    source = os.path.join(HERE, 'title.csv')
    with open(source, 'w', encoding='utf-8', newline='') as f:
        csv.writer(f, lineterminator='\r\n').writerows(ROWS)
    if not shutil.which('soffice'):
        sys.exit('make-header.py needs soffice (apt-get install -y --no-install-recommends '
                 'libreoffice-calc)')
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, 'profile')
        out = os.path.join(tmp, 'out')
        soffice(profile, 'xlsx:Calc MS Excel 2007 XML', source, out)
        soffice(profile, 'ods', source, out)
        for name in ('title.xlsx', 'title.ods'):
            shutil.copy(os.path.join(out, name), os.path.join(HERE, name))


if __name__ == '__main__':
    main()
