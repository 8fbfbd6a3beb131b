-- Kelvaro 1.0 to 1.1: the legal deadline, the table's days Kelvaro's
-- calendar has, and load_calendar taking json and safe from the caller's
-- search_path. Run by
-- ALTER EXTENSION kelvaro UPDATE TO '1.1'.
\echo Use "ALTER EXTENSION kelvaro UPDATE TO '1.1'" to load this file. \quit

-- The last day of a legal period (法定期间) of n days ('d'), months ('m')
-- or years ('y') from start, by China's Civil Code: counted by calendar cn
-- (the built-in one with calendar_day's cn rows) and Saturday and Sunday,
-- whose days off are the law's days of rest.
CREATE FUNCTION deadline(start date, n integer, unit text DEFAULT 'd',
                         unknown text DEFAULT 'raise')
RETURNS date AS 'MODULE_PATHNAME', 'kelvaro_deadline'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

-- A day of Kelvaro's calendar, which makes the years divisible by 3200
-- common ones (year 0, 1 BC, among them: BC years count from -1). Rows
-- already there that break it are kept, and named, for their owner to
-- delete; every count by their calendar says so until then.
ALTER TABLE calendar_day ADD CONSTRAINT calendar_day_kelvaro_day
  CHECK (pg_catalog.to_char(day, 'MM-DD') OPERATOR(pg_catalog.<>) '02-29'
           OR (pg_catalog.date_part('year', day)::integer
               OPERATOR(pg_catalog.+) (day OPERATOR(pg_catalog.<) '0001-01-01')::integer)
              OPERATOR(pg_catalog.%) 3200 OPERATOR(pg_catalog.<>) 0)
  NOT VALID;
DO $$
BEGIN
  ALTER TABLE calendar_day VALIDATE CONSTRAINT calendar_day_kelvaro_day;
EXCEPTION WHEN check_violation THEN
  RAISE WARNING 'kelvaro.calendar_day holds days Kelvaro''s calendar does not have (3200-02-29, 0001-02-29 BC)'
    USING HINT = 'Delete them, then ALTER TABLE kelvaro.calendar_day VALIDATE CONSTRAINT calendar_day_kelvaro_day.';
END $$;

-- json, not jsonb: jsonb keeps one of two keys alike, where a file with
-- them is refused. Replaced, not overloaded, so that a literal argument
-- names one function; the new one has the default privileges (the table's
-- decide who may load).
DROP FUNCTION load_calendar(jsonb, text);
CREATE FUNCTION load_calendar(data json, calendar text DEFAULT 'cn')
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_load_calendar_json'
LANGUAGE C VOLATILE STRICT PARALLEL UNSAFE
-- It writes the table: no object of a schema others may write runs in it.
SET search_path = pg_catalog, pg_temp;
