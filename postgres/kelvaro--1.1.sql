-- Kelvaro's counts as SQL functions: days, working days by China's State
-- Council schedule and calendars of one's own, statutory holidays, rest
-- days, legal deadlines, lunar dates and solar terms. Version 1.1, loaded
-- by CREATE EXTENSION kelvaro; a database at 1.0 updates with
-- kelvaro--1.0--1.1.sql.
\echo Use "CREATE EXTENSION kelvaro" to load this file. \quit

-- The calendars of working days beside the built-in ones: a row a day that
-- a calendar's schedule changes from the ordinary week, as kelvaro-count's
-- calendar files give them. A calendar's year here replaces that whole
-- year of the built-in calendar of the same name ("cn"); a new name makes a
-- calendar to stack ("cn+acme"). A row from 25 to 31 December belongs to
-- the next year's New Year holiday when the calendar has rows in that year.
CREATE TABLE calendar_day (
  calendar text NOT NULL
    CONSTRAINT calendar_day_calendar_name CHECK (calendar ~ '^[a-z0-9_]+$'),
  day date NOT NULL
    -- Kelvaro's years, -999 (1000 BC) to 9999, and the New Year holiday
    -- of the first one.
    CONSTRAINT calendar_day_in_kelvaro_years CHECK (day BETWEEN '1001-12-25 BC' AND '9999-12-31')
    -- A day of Kelvaro's calendar, which makes the years divisible by 3200
    -- common ones (year 0, 1 BC, among them: BC years count from -1).
    CONSTRAINT calendar_day_kelvaro_day
      CHECK (pg_catalog.to_char(day, 'MM-DD') OPERATOR(pg_catalog.<>) '02-29'
           OR (pg_catalog.date_part('year', day)::integer
               OPERATOR(pg_catalog.+) (day OPERATOR(pg_catalog.<) '0001-01-01')::integer)
              OPERATOR(pg_catalog.%) 3200 OPERATOR(pg_catalog.<>) 0),
  off boolean NOT NULL,
  name text,
  PRIMARY KEY (calendar, day)
);
COMMENT ON TABLE calendar_day IS
  'Days that calendars change from the ordinary week: off, or a weekend day worked. Replaces whole years of the built-in calendar of the same name.';
-- pg_dump keeps the users' rows.
SELECT pg_catalog.pg_extension_config_dump('calendar_day', '');

CREATE TYPE lunar_date AS (
  year integer,    -- the Gregorian year its first month (正月) begins in
  month integer,   -- 1 (正月) to 12 (腊月)
  leap boolean,    -- a leap month (闰月)
  day integer,     -- 1 to 30
  text text        -- as 丙午年腊月廿九
);

-- Pure date arithmetic: the same dates give the same answer forever.
CREATE FUNCTION days(start date, "end" date, both_ends boolean DEFAULT false)
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_days'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION ymd(start date, "end" date, both_ends boolean DEFAULT false)
RETURNS interval AS 'MODULE_PATHNAME', 'kelvaro_ymd'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION lunar(day date)
RETURNS lunar_date AS 'MODULE_PATHNAME', 'kelvaro_lunar'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION solar_term(day date)
RETURNS text AS 'MODULE_PATHNAME', 'kelvaro_solar_term'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- What reads calendars sees calendar_day as the statement does. Not
-- STRICT: a NULL calendar counts by the weekend alone; any other NULL
-- gives NULL.
CREATE FUNCTION workdays(start date, "end" date, calendar text DEFAULT NULL,
                         both_ends boolean DEFAULT false, weekend text DEFAULT 'sat,sun',
                         unknown text DEFAULT 'raise')
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_workdays'
LANGUAGE C STABLE PARALLEL SAFE;

CREATE FUNCTION statutory_days(start date, "end" date, calendar text DEFAULT 'cn',
                               both_ends boolean DEFAULT false, weekend text DEFAULT 'sat,sun',
                               unknown text DEFAULT 'raise')
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_statutory_days'
LANGUAGE C STABLE PARALLEL SAFE;

CREATE FUNCTION rest_days(start date, "end" date, calendar text DEFAULT 'cn',
                          both_ends boolean DEFAULT false, weekend text DEFAULT 'sat,sun',
                          unknown text DEFAULT 'raise')
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_rest_days'
LANGUAGE C STABLE PARALLEL SAFE;

CREATE FUNCTION add_workdays(start date, n integer, calendar text DEFAULT NULL,
                             weekend text DEFAULT 'sat,sun', unknown text DEFAULT 'raise')
RETURNS date AS 'MODULE_PATHNAME', 'kelvaro_add_workdays'
LANGUAGE C STABLE PARALLEL SAFE;

CREATE FUNCTION day_kind(day date, calendar text DEFAULT 'cn', weekend text DEFAULT 'sat,sun')
RETURNS text AS 'MODULE_PATHNAME', 'kelvaro_day_kind'
LANGUAGE C STABLE PARALLEL SAFE;

CREATE FUNCTION calendars()
RETURNS TABLE (name text, years text, source text) AS 'MODULE_PATHNAME', 'kelvaro_calendars'
LANGUAGE C STABLE PARALLEL SAFE;

-- Writes a year of holiday-cn's JSON into calendar_day, replacing the
-- calendar's rows of that year; returns the year. json, not jsonb: jsonb
-- keeps one of two keys alike, where a file with them is refused.
CREATE FUNCTION load_calendar(data json, calendar text DEFAULT 'cn')
RETURNS integer AS 'MODULE_PATHNAME', 'kelvaro_load_calendar_json'
LANGUAGE C VOLATILE STRICT PARALLEL UNSAFE
-- It writes the table: no object of a schema others may write runs in it.
SET search_path = pg_catalog, pg_temp;

-- The last day of a legal period (法定期间) of n days ('d'), months ('m')
-- or years ('y') from start, by China's Civil Code: counted by calendar cn
-- (the built-in one with calendar_day's cn rows) and Saturday and Sunday,
-- whose days off are the law's days of rest.
CREATE FUNCTION deadline(start date, n integer, unit text DEFAULT 'd',
                         unknown text DEFAULT 'raise')
RETURNS date AS 'MODULE_PATHNAME', 'kelvaro_deadline'
LANGUAGE C STABLE STRICT PARALLEL SAFE;
