import os

import numpy as np
import pytest

import kelvaro

TESTDATA = os.environ.get("KELVARO_TESTDATA",
                          os.path.join(os.path.dirname(__file__), "..", "..", "calc", "testdata"))
HOLIDAYS_CSV = os.path.join(os.path.dirname(__file__), "..", "..", "calc", "data", "holidays-cn.csv")


@pytest.fixture(scope="session")
def china_2100():
    """China's calendar with the test folder's 2100 (holiday-cn's JSON) on top:
    years no real schedule covers."""
    return kelvaro.Calendar.from_file(os.path.join(TESTDATA, "calendars", "cn-2100.json"),
                                      base=kelvaro.calendar("cn"))


def dates(*texts):
    return np.array(texts, dtype="datetime64[D]")
