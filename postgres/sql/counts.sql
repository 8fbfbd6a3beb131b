-- Every function against kelvaro-count's answers for the same input
-- (spans.py): each count lists the rows where they differ, none.
SET datestyle = ISO;
SET intervalstyle = postgres;
CREATE TABLE spans (
  start date, "end" date, days int, days_both int, weekend int, cn int, cn_both int, xshg int,
  fri_sat int, statutory int, rest int, years int, months int, days_left int);
CREATE TABLE days (
  day date, kind text, lunar_year int, lunar_month int, leap boolean, lunar_day int,
  lunar_text text, solar_term text, n int, add_cn date, add_weekend date);
\getenv files KELVARO_PG_FILES
\set spans :files '/spans.csv'
\set days :files '/days.csv'
COPY spans FROM :'spans' WITH (FORMAT csv, HEADER true);
COPY days FROM :'days' WITH (FORMAT csv, HEADER true);
-- Some by cn, some in years it lacks (NULL), whatever years the data covers.
SELECT count(*) AS spans, count(cn) BETWEEN 1 AND count(*) - 1 AS some_by_cn FROM spans;
SELECT count(*) AS days, count(kind) BETWEEN 1 AND count(*) - 1 AS some_by_cn FROM days;

-- Where kelvaro-count refuses a span into years a calendar lacks,
-- unknown => 'null' gives NULL.
SELECT
  count(*) FILTER (WHERE kelvaro.days(start, "end") IS DISTINCT FROM days) AS days,
  count(*) FILTER (WHERE kelvaro.days(start, "end", true) IS DISTINCT FROM days_both) AS both,
  count(*) FILTER (WHERE kelvaro.workdays(start, "end") IS DISTINCT FROM weekend) AS weekend,
  count(*) FILTER (WHERE kelvaro.workdays(start, "end", 'cn', unknown => 'null')
                   IS DISTINCT FROM cn) AS cn,
  count(*) FILTER (WHERE kelvaro.workdays(start, "end", 'cn', true, unknown => 'null')
                   IS DISTINCT FROM cn_both) AS cn_both,
  count(*) FILTER (WHERE kelvaro.workdays(start, "end", 'xshg', unknown => 'null')
                   IS DISTINCT FROM xshg) AS xshg,
  count(*) FILTER (WHERE kelvaro.workdays(start, "end", 'cn', weekend => 'fri,sat',
                                          unknown => 'null') IS DISTINCT FROM fri_sat) AS fri_sat,
  count(*) FILTER (WHERE kelvaro.statutory_days(start, "end", unknown => 'null')
                   IS DISTINCT FROM statutory) AS statutory,
  count(*) FILTER (WHERE kelvaro.rest_days(start, "end", unknown => 'null')
                   IS DISTINCT FROM rest) AS rest,
  count(*) FILTER (WHERE kelvaro.ymd(start, "end")
                   IS DISTINCT FROM make_interval(years, months, 0, days_left)) AS ymd
FROM spans;

-- An end before the start counts back, as "end" - start does.
SELECT
  count(*) FILTER (WHERE kelvaro.days("end", start) <> -days) AS days,
  count(*) FILTER (WHERE kelvaro.days("end", start, true) <> -days_both) AS both,
  count(*) FILTER (WHERE kelvaro.workdays("end", start, 'cn') <> -cn) AS cn,
  count(*) FILTER (WHERE kelvaro.statutory_days("end", start) <> -statutory) AS statutory
FROM spans WHERE cn IS NOT NULL AND start < "end";

SELECT
  count(*) FILTER (WHERE kelvaro.day_kind(day) IS DISTINCT FROM kind) AS kind,
  count(*) FILTER (WHERE kelvaro.lunar(day) IS DISTINCT FROM
                   CASE WHEN lunar_year IS NOT NULL THEN
                     ROW(lunar_year, lunar_month, leap, lunar_day, lunar_text)::kelvaro.lunar_date
                   END) AS lunar,
  count(*) FILTER (WHERE kelvaro.solar_term(day) IS DISTINCT FROM solar_term) AS solar_term,
  count(*) FILTER (WHERE kelvaro.add_workdays(day, n, 'cn', unknown => 'null')
                   IS DISTINCT FROM add_cn) AS add_cn,
  count(*) FILTER (WHERE kelvaro.add_workdays(day, n) IS DISTINCT FROM add_weekend) AS add_weekend
FROM days;

-- As a reader meets them: the README's examples.
SELECT kelvaro.days('2009-12-24', '2010-01-01') AS days,
       kelvaro.workdays('2026-12-15', '2027-01-15', 'cn') AS workdays,
       kelvaro.add_workdays('2027-02-04', 5, 'cn') AS deadline,
       kelvaro.ymd('2024-01-31', '2025-03-01') AS ymd;
SELECT day::date, kelvaro.day_kind(day::date), (kelvaro.lunar(day::date)).text AS lunar,
       kelvaro.solar_term(day::date)
FROM generate_series(date '2027-02-03', '2027-02-07', '1 day') AS day;
SELECT to_char(month, 'YYYY-MM') AS month,
       kelvaro.statutory_days(month::date, (month + interval '1 month')::date) AS statutory,
       kelvaro.rest_days(month::date, (month + interval '1 month')::date) AS rest
FROM generate_series(date '2027-01-01', '2027-12-01', '1 month') AS month;
-- Rows that name many weekends are counted alike however many schedules
-- the call site keeps: each weekend three times, one count each.
SELECT count(DISTINCT (weekend, n)) AS weekends, count(*) AS counts
FROM (SELECT weekend, kelvaro.workdays('2027-01-01', '2027-03-01', 'cn', weekend => weekend) AS n
      FROM generate_series(1, 3),
           unnest(ARRAY['mon', 'tue', 'wed', 'thu', 'fri', 'sat', 'sun', 'sat,sun', 'fri,sat',
                        'sun,mon', 'none', 'mon,tue']) AS weekend) AS counted;

-- The built-in calendars counted here (any other built in lists beside
-- them), by their first year, which a year added to the data leaves.
SELECT name, split_part(years, '-', 1) AS since, source
FROM kelvaro.calendars() WHERE name IN ('cn', 'xshg');
-- Legal periods by the Civil Code, around the 2027 Spring Festival and
-- National Day: a last day off moves to the next working day, a make-up
-- working day among them.
SELECT start, n, unit, kelvaro.deadline(start, n, unit) AS deadline
FROM (VALUES (date '2027-01-28', 15, 'd'), ('2027-02-04', 1, 'd'), ('2027-09-01', 1, 'm'),
             ('2027-09-24', 7, 'd'), ('2026-02-28', 1, 'y'), ('2027-01-31', 1, 'm'))
     AS period(start, n, unit);
