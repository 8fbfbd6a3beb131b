"""The package as a user meets it in help() and in errors: a file left out
of the calendar folder is a warning of the package's own, UnknownYearError
says which years and which files, a calendar is taken by its name wherever
one is taken."""
import os
import re
import subprocess
import sys

import numpy as np
import pytest

import kelvaro
from conftest import TESTDATA

HERE = os.path.dirname(os.path.abspath(__file__))


def run_with_folder(tmp_path, files, code, *flags):
    """Runs `code` in a Python of its own (the folder is read once a
    process) with a calendar folder holding `files`."""
    folder = tmp_path / "kelvaro" / "calendars"
    folder.mkdir(parents=True)
    for name, text in files.items():
        (folder / name).write_text(text)
    env = dict(os.environ, XDG_DATA_HOME=str(tmp_path))
    return subprocess.run([sys.executable, *flags, "-c", code], env=env, capture_output=True,
                          text=True)


def test_a_broken_folder_file_warns_and_is_named_in_the_error(tmp_path):
    # 2100: a year no schedule will cover soon.
    code = ("import numpy as np, kelvaro\n"
            "try:\n"
            "    kelvaro.workdays(np.datetime64('2100-01-04'), np.datetime64('2100-01-11'),"
            " calendar='cn')\n"
            "except kelvaro.UnknownYearError as e:\n"
            "    print(e.years, e.left_out)\n")
    files = {"cn-2100.json": '{"year": 2100, "days": [{"name": "x", "date": "2100-01-01"'}
    warned = run_with_folder(tmp_path, files, code, "-W", "error")
    assert "kelvaro.CalendarFileWarning: calendar file left out: " in warned.stderr
    assert "cn-2100.json:1: " in warned.stderr
    told = run_with_folder(tmp_path / "again", files, code)
    assert re.search(r"CalendarFileWarning: calendar file left out: .*cn-2100\.json:1:",
                     told.stderr), told.stderr
    years, left_out = told.stdout.split(" ", 1)
    assert years == "[(2100,"  # then " 2100)]"
    assert "cn-2100.json:1: " in left_out


def test_unknown_year_error_holds_the_years():
    with pytest.raises(kelvaro.UnknownYearError) as raised:
        kelvaro.workdays(np.datetime64("2099-12-01"), np.datetime64("2101-01-29"), calendar="cn")
    assert raised.value.years == [(2099, 2101)]
    assert raised.value.left_out == []


def test_a_calendar_is_taken_by_its_name_wherever_one_is_taken():
    path = os.path.join(TESTDATA, "calendars", "cn-2100.json")
    by_name = kelvaro.Calendar.from_file(path, base="cn")
    by_value = kelvaro.Calendar.from_file(path, base=kelvaro.calendar("cn"))
    assert by_name.years == by_value.years and by_name.years[-1] == 2100
    assert kelvaro.calendar("CN").name == "cn"


def test_help_says_what_the_package_is():
    assert kelvaro.Calendar.__doc__.startswith("A calendar of working days")
    assert "years" in kelvaro.Calendar.years.__doc__
    assert "%APPDATA%" in kelvaro.__doc__ and "read once a process" in kelvaro.__doc__
    pyproject = open(os.path.join(HERE, "..", "pyproject.toml")).read()
    assert f'version = "{kelvaro.__version__}"' in pyproject
