"""A real Dask cluster of two worker processes counts a dataframe of a
million rows in partitions as the process itself does, by a calendar read
from a file, which reaches the workers whole (a Calendar pickles its days)."""
import os

import numpy as np
import pandas as pd
import pytest

import kelvaro
from conftest import TESTDATA

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def test_a_cluster_of_two_processes_counts_as_the_process_does():
    calendar = kelvaro.Calendar.from_file(os.path.join(TESTDATA, "calendars", "cn-2100.json"),
                                          base=kelvaro.calendar("cn"))
    rng = np.random.default_rng(1)
    first = np.datetime64("2100-01-01").astype(np.int64)
    start = rng.integers(first, first + 300, 1_000_000)
    frame = pd.DataFrame({"start": start.astype("datetime64[D]").astype("datetime64[ns]"),
                          "end": (start + rng.integers(0, 60, start.size)).astype(
                              "datetime64[D]").astype("datetime64[ns]")})
    expected = kelvaro.workdays(frame["start"], frame["end"], calendar=calendar)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        parts = dd.from_pandas(frame, npartitions=8)
        counted = parts.map_partitions(
            lambda part: kelvaro.workdays(part["start"], part["end"], calendar=calendar),
            meta=("workdays", "int64")).compute()
    pd.testing.assert_series_equal(counted.sort_index(), expected, check_names=False)
