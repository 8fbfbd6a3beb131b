-- The functions run in parallel workers, under a Gather, and give the
-- answers they give alone.
SET datestyle = ISO;
SET intervalstyle = postgres;
CREATE TABLE pairs AS
SELECT a, a + (i % 400) AS b
FROM generate_series(1, 50000) AS i,
     LATERAL (SELECT date '2007-01-01' + (i * 7919 % 7000) AS a) AS start;
ANALYZE pairs;
SELECT sum(kelvaro.workdays(a, b, 'cn')) AS alone, sum(kelvaro.statutory_days(a, b)) AS statutory_alone
FROM pairs;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;
SET parallel_leader_participation = off;
EXPLAIN (COSTS OFF, VERBOSE)
SELECT sum(kelvaro.workdays(a, b, 'cn')) FROM pairs;
SELECT sum(kelvaro.workdays(a, b, 'cn')) AS in_workers, sum(kelvaro.statutory_days(a, b)) AS statutory_in_workers
FROM pairs;
-- A worker's error reaches the query whole (2100: a year no schedule will
-- cover soon).
SELECT sum(kelvaro.workdays(date '2100-01-01' + (b - a), date '2100-12-31', 'cn')) FROM pairs;
