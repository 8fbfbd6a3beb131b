-- NULL in, NULL out; each refusal a clear error with its SQLSTATE.
SET datestyle = ISO;
SET intervalstyle = postgres;
\set SHOW_CONTEXT never

SELECT kelvaro.days(NULL, '2027-01-01') IS NULL AS days,
       kelvaro.ymd('2027-01-01', NULL) IS NULL AS ymd,
       kelvaro.workdays(NULL, '2027-01-01', 'cn') IS NULL AS workdays,
       kelvaro.workdays('2027-01-01', '2027-02-01', 'cn', NULL) IS NULL AS both_ends,
       kelvaro.workdays('2027-01-01', '2027-02-01', 'cn', weekend => NULL) IS NULL AS weekend,
       kelvaro.statutory_days('2027-01-01', NULL) IS NULL AS statutory,
       kelvaro.add_workdays('2027-01-01', NULL, 'cn') IS NULL AS add_workdays,
       kelvaro.day_kind(NULL) IS NULL AS day_kind,
       kelvaro.lunar(NULL) IS NULL AS lunar,
       kelvaro.load_calendar(NULL) IS NULL AS load_calendar;
-- A NULL calendar counts by the weekend alone.
SELECT kelvaro.workdays('2027-02-01', '2027-03-01', NULL) AS workdays,
       kelvaro.statutory_days('2027-02-01', '2027-03-01', NULL) AS statutory,
       kelvaro.rest_days('2027-02-01', '2027-03-01', NULL) AS rest,
       kelvaro.day_kind('2027-02-08', NULL) AS kind;
-- Outside the lunar data and on a day without a solar term: NULL.
SELECT kelvaro.lunar('1900-12-31') IS NULL AS lunar, kelvaro.solar_term('2027-02-05') IS NULL AS term;
-- Dates map by their year, month and day: after 3200-02-28 the labels stay.
SELECT kelvaro.days('3200-02-28', '3200-03-01') AS across_3200, ('3200-03-01'::date - '3200-02-28') AS postgres,
       kelvaro.days('0001-01-01 BC', '0001-01-01') AS year_0, kelvaro.days('9999-12-31', '9999-12-31', true) AS last;

SELECT kelvaro.days('infinity', '2027-01-01');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.workdays('2027-01-01', '-infinity', 'cn');
SELECT kelvaro.days('1001-12-31 BC', '2027-01-01');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.days('2027-01-01', '10000-01-01');
SELECT kelvaro.days('3200-02-29', '3200-03-01');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.lunar('0001-02-29 BC');
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', weekend => 'sat,sun,xyz');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', weekend => 'mon,tue,wed,thu,fri,sat,sun');
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'no-such-calendar');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'cn+');
-- A stack names its fault; a long one is refused before it is read.
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'cn+acme');
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'cn+xshg+cn');
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', repeat('cn+', 10000) || 'cn');
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'cn', unknown => 'ignore');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.workdays('2097-12-01', '2100-02-01', 'cn');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.add_workdays('2099-12-01', 40, 'cn');
SELECT kelvaro.statutory_days('1949-01-01', '1950-02-01');
SELECT kelvaro.statutory_days('1949-01-01', '1950-02-01', unknown => 'null') IS NULL AS unknown;
SELECT kelvaro.rest_days('2099-12-01', '2100-02-01');
SELECT kelvaro.rest_days('2099-12-01', '2100-02-01', unknown => 'weekend') AS rest_by_weekend;
SELECT kelvaro.rest_days('2100-02-01', '2099-12-01', unknown => 'weekend') AS back_by_weekend;
SELECT kelvaro.ymd('2027-01-02', '2027-01-01');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.ymd('2027-01-02', '2027-01-01', true) AS both_ends_from_the_day_after;
SELECT kelvaro.add_workdays('9999-12-30', 5);
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.add_workdays('2027-01-01', 2147483647);
-- Legal periods: a unit or a length it does not take, a last day in a year
-- cn lacks, past the tool's years.
SELECT kelvaro.deadline('2027-01-01', 1, 'w');
SELECT kelvaro.deadline('2027-01-01', 0);
SELECT kelvaro.deadline('2200-12-01', 1, 'm');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.deadline('2200-12-01', 1, 'm', 'weekend') AS by_weekend,
       kelvaro.deadline('2200-12-01', 1, 'm', 'null') IS NULL AS null_deadline;
SELECT kelvaro.deadline('9999-06-01', 1, 'y');
