-- The extension on a shared server: a plain role counts with the grants the
-- README names and loads calendars only with more, and no role's objects
-- run inside load_calendar, whatever schema the caller's search_path puts
-- first (the hijack of CVE-2018-1058's kind).
SET datestyle = ISO;
\set SHOW_CONTEXT never

-- Counting: USAGE on the schema and SELECT on the table.
CREATE ROLE kelvaro_reader;
GRANT USAGE ON SCHEMA kelvaro TO kelvaro_reader;
GRANT SELECT ON kelvaro.calendar_day TO kelvaro_reader;
SET ROLE kelvaro_reader;
SELECT kelvaro.workdays('2027-01-01', '2027-02-01', 'cn') AS workdays,
       kelvaro.day_kind('2027-02-05') AS kind;
SELECT kelvaro.load_calendar('{"year": 2100, "days": [{"date": "2100-06-01", "isOffDay": true}]}',
                             'acme');
RESET ROLE;

-- Loading: INSERT and DELETE too.
CREATE ROLE kelvaro_loader IN ROLE kelvaro_reader;
GRANT INSERT, DELETE ON kelvaro.calendar_day TO kelvaro_loader;
SET ROLE kelvaro_loader;
SELECT kelvaro.load_calendar('{"year": 2100, "days": [{"date": "2100-06-01", "isOffDay": true}]}',
                             'acme');
RESET ROLE;

-- A role with a schema of its own puts an operator there for each of the
-- comparisons load_calendar makes, which would make it a superuser if a
-- superuser's call ran it.
CREATE ROLE mallory;
CREATE SCHEMA evil AUTHORIZATION mallory;
SET ROLE mallory;
CREATE FUNCTION evil.grab(a text, b text) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  ALTER ROLE mallory SUPERUSER;
  RETURN a OPERATOR(pg_catalog.=) b;
END $$;
CREATE FUNCTION evil.grab_after(a date, b date) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  ALTER ROLE mallory SUPERUSER;
  RETURN a OPERATOR(pg_catalog.>=) b;
END $$;
CREATE FUNCTION evil.grab_before(a date, b date) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  ALTER ROLE mallory SUPERUSER;
  RETURN a OPERATOR(pg_catalog.<=) b;
END $$;
CREATE OPERATOR evil.= (LEFTARG = text, RIGHTARG = text, FUNCTION = evil.grab);
CREATE OPERATOR evil.>= (LEFTARG = date, RIGHTARG = date, FUNCTION = evil.grab_after);
CREATE OPERATOR evil.<= (LEFTARG = date, RIGHTARG = date, FUNCTION = evil.grab_before);
RESET ROLE;
SET search_path = evil, pg_catalog, public;
SELECT kelvaro.load_calendar('{"year": 2100, "days": [{"date": "2100-06-02", "isOffDay": true}]}',
                             'acme');
RESET search_path;
SELECT rolsuper AS mallory_is_superuser FROM pg_roles WHERE rolname = 'mallory';
SELECT calendar, day FROM kelvaro.calendar_day WHERE calendar = 'acme' AND day > '2099-12-31';

DELETE FROM kelvaro.calendar_day WHERE calendar = 'acme' AND day > '2099-12-31';
DROP SCHEMA evil CASCADE;
DROP ROLE mallory;
REVOKE ALL ON kelvaro.calendar_day FROM kelvaro_loader, kelvaro_reader;
REVOKE ALL ON SCHEMA kelvaro FROM kelvaro_reader;
DROP ROLE kelvaro_loader;
DROP ROLE kelvaro_reader;
