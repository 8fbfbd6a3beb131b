-- Calendars in the database: kelvaro.calendar_day's years replace the
-- built-in years of the same calendar, a new calendar stacks, a year with a
-- problem is refused, and every statement sees the rows as they stand.
SET datestyle = ISO;
SET intervalstyle = postgres;
\set SHOW_CONTEXT never

-- 2100 is not in the built-in schedule, nor will be soon.
SELECT kelvaro.workdays('2100-01-01', '2100-01-18', 'cn');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.workdays('2100-01-01', '2100-01-18', 'cn', unknown => 'weekend') AS by_weekend,
       kelvaro.workdays('2100-01-01', '2100-01-18', 'cn', unknown => 'null') AS unknown;

-- The calendars as listed, a built-in one's years by the first alone, which
-- a year added to the data leaves.
CREATE TEMP VIEW listed AS
SELECT name, CASE source WHEN 'built in' THEN split_part(years, '-', 1) || '-' ELSE years END
         AS years, source
FROM kelvaro.calendars() WHERE name IN ('acme', 'cn', 'xshg');

-- A year of holiday-cn's JSON, as published (a schedule made up for the
-- test: New Year's holiday from the Thursday before, a make-up Sunday).
SELECT kelvaro.load_calendar('{"year": 2100, "papers": [], "days": [
  {"name": "元旦", "date": "2099-12-31", "isOffDay": true},
  {"name": "元旦", "date": "2100-01-01", "isOffDay": true},
  {"name": "元旦", "date": "2100-01-04", "isOffDay": true},
  {"name": "春节", "date": "2100-01-10", "isOffDay": false}]}');
SELECT calendar, day, off, name FROM kelvaro.calendar_day ORDER BY calendar, day;
SELECT kelvaro.workdays('2100-01-01', '2100-01-18', 'cn') AS workdays,
       kelvaro.day_kind('2100-01-04') AS jan4, kelvaro.day_kind('2100-01-10') AS jan10;
SELECT * FROM listed;
-- Loaded again, the year is replaced whole, its New Year holiday's
-- December days among them: 2099-12-31 and 2100-01-04 are no longer off.
SELECT kelvaro.load_calendar('{"year": 2100, "days": [
  {"name": "元旦", "date": "2100-01-01", "isOffDay": true},
  {"name": "春节", "date": "2100-01-11", "isOffDay": true}]}');
SELECT calendar, day, off, name FROM kelvaro.calendar_day ORDER BY calendar, day;
SELECT kelvaro.workdays('2100-01-01', '2100-01-18', 'cn') AS workdays;

-- A built-in year given in the table is replaced whole: cn's 2027 is now
-- the one day the table gives.
SELECT kelvaro.workdays('2027-01-01', '2027-12-31', 'cn') AS built_in_2027;
INSERT INTO kelvaro.calendar_day VALUES ('cn', '2027-10-01', true, '国庆节');
SELECT kelvaro.workdays('2027-01-01', '2027-12-31', 'cn') AS table_2027;
DELETE FROM kelvaro.calendar_day WHERE day = '2027-10-01';
SELECT kelvaro.workdays('2027-01-01', '2027-12-31', 'cn') AS built_in_again;

-- A calendar of one's own stacks on cn, whatever the case of its name.
INSERT INTO kelvaro.calendar_day VALUES ('acme', '2027-12-24', true, 'Company day'),
                                       ('acme', '2027-10-09', true, NULL);
SELECT kelvaro.workdays('2027-09-01', '2027-12-31', 'cn') AS cn,
       kelvaro.workdays('2027-09-01', '2027-12-31', 'cn+acme') AS cn_acme,
       kelvaro.workdays('2027-09-01', '2027-12-31', 'CN+Acme') AS any_case,
       kelvaro.workdays('2027-09-01', '2027-12-31', 'acme', unknown => 'null') AS acme_alone;
SELECT * FROM listed;

-- Refused, with the reason.
SELECT kelvaro.load_calendar('{"year": 2029, "days": [
  {"name": "元旦", "date": "2029-01-01", "isOffDay": true},
  {"name": "国庆节", "date": "2030-10-01", "isOffDay": true}]}');
SELECT :'LAST_ERROR_SQLSTATE' AS sqlstate;
SELECT kelvaro.load_calendar('{"year": 2029, "days": [{"date": "2029-02-30", "isOffDay": true}]}');
SELECT kelvaro.load_calendar('{"year": 2029, "days": [{"date": "2029-01-01", "isOffDay": "yes"}]}');
SELECT kelvaro.load_calendar('{"year": 2029, "days": []}');
SELECT kelvaro.load_calendar('[1, 2]');
-- A key given twice is refused, as in a file: the text is read as given.
SELECT kelvaro.load_calendar('{"year": 2030, "year": 2029, "days": [{"date": "2029-01-01", "isOffDay": true}]}');
SELECT kelvaro.load_calendar('{"year": 2029, "days": [{"date": "2029-01-01", "isOffDay": true, "isOffDay": false}]}');
-- A year that goes against the law loads, a NOTICE naming each such day.
SELECT kelvaro.load_calendar('{"year": 2099, "days": [{"date": "2099-10-01", "isOffDay": false}]}', 'xshg');
DELETE FROM kelvaro.calendar_day WHERE calendar = 'xshg';
-- A jsonb value, which has lost any key given twice, is taken as json.
SELECT kelvaro.load_calendar('{"year": 2029, "days": [{"date": "2029-01-02", "isOffDay": true}]}'::jsonb::json, 'acme_b');
SELECT kelvaro.load_calendar('{"year": 2029, "days": []}', 'a-b');
INSERT INTO kelvaro.calendar_day VALUES ('Acme', '2027-12-27', true, NULL);
INSERT INTO kelvaro.calendar_day VALUES ('acme', '10000-01-01', true, NULL);
-- Days PostgreSQL's calendar has and Kelvaro's does not.
INSERT INTO kelvaro.calendar_day VALUES ('acme', '3200-02-29', true, NULL);
INSERT INTO kelvaro.calendar_day VALUES ('acme', '0001-02-29 BC', true, NULL);
INSERT INTO kelvaro.calendar_day VALUES ('acme', '2024-02-29', true, NULL), ('acme', '0005-02-29 BC', true, NULL);
DELETE FROM kelvaro.calendar_day WHERE day IN ('2024-02-29', '0005-02-29 BC');
SELECT * FROM kelvaro.calendar_day WHERE calendar = 'cn' AND day BETWEEN '2029-01-01' AND '2030-12-31';

-- Each statement sees the table as it stands: in a transaction, in a
-- PL/pgSQL loop whose statements share a call site, on a new connection.
BEGIN;
INSERT INTO kelvaro.calendar_day VALUES ('acme', '2027-12-27', true, NULL);
SELECT kelvaro.workdays('2027-12-20', '2027-12-31', 'cn+acme') AS with_27th;
ROLLBACK;
SELECT kelvaro.workdays('2027-12-20', '2027-12-31', 'cn+acme') AS without;
DO $$
DECLARE
  counts int[];
BEGIN
  FOR i IN 0..2 LOOP
    counts := counts || kelvaro.workdays('2027-12-20', '2027-12-31', 'cn+acme');
    INSERT INTO kelvaro.calendar_day VALUES ('acme', date '2027-12-28' + i, true, NULL);
  END LOOP;
  RAISE NOTICE 'working days as the loop went: %', counts;
END $$;
\c
SELECT kelvaro.workdays('2027-12-20', '2027-12-31', 'cn+acme') AS new_connection;

-- The table is read once for a query's call site, not a row, by its key
-- for the calendars named.
CREATE TEMP VIEW calendar_day_scans AS
SELECT pg_stat_get_xact_numscans('kelvaro.calendar_day'::regclass)
       + pg_stat_get_xact_numscans('kelvaro.calendar_day_pkey'::regclass) AS scans;
BEGIN;
SELECT scans AS scans_before FROM calendar_day_scans \gset
SELECT count(kelvaro.workdays(day::date, day::date + 30, 'cn')) AS counted
FROM generate_series(date '2007-01-01', '2027-11-30', '1 day') AS day;
SELECT scans - :scans_before AS table_scans FROM calendar_day_scans;
COMMIT;
DELETE FROM kelvaro.calendar_day;
