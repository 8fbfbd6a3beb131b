-- Kelvaro 1.0 to 1.1: the legal deadline, and load_calendar safe from the
-- caller's search_path. Run by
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

-- It writes the table: no object of a schema others may write runs in it.
ALTER FUNCTION load_calendar(jsonb, text) SET search_path = pg_catalog, pg_temp;
