-- A database created at 1.0 and updated to 1.1 has what a fresh 1.1 has:
-- the same functions, signatures, defaults, results, volatility,
-- parallel safety, strictness, C symbols and settings (load_calendar's
-- search_path), and the same table; and it
-- keeps its users' calendar rows.
-- (By names, not OIDs: the view outlives the extension's objects.)
CREATE VIEW public.kelvaro_objects AS
SELECT format('function %s(%s) %s %s%s %s %s %s %s', p.proname,
              pg_get_function_arguments(p.oid), pg_get_function_result(p.oid), p.provolatile,
              p.proparallel, p.proisstrict, p.prosrc, p.probin, p.proconfig) AS object
FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
WHERE n.nspname = 'kelvaro'
UNION ALL
SELECT format('constraint %s %s', c.conname, pg_get_constraintdef(c.oid))
FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace
WHERE n.nspname = 'kelvaro'
UNION ALL
SELECT format('column %s.%s %s %s', r.relname, a.attname, format_type(a.atttypid, a.atttypmod),
              a.attnotnull)
FROM pg_attribute a JOIN pg_class r ON r.oid = a.attrelid
                    JOIN pg_namespace n ON n.oid = r.relnamespace
WHERE n.nspname = 'kelvaro' AND a.attnum > 0;
CREATE TABLE public.fresh AS SELECT object FROM public.kelvaro_objects;
SELECT count(*) > 0 AS fresh_has_objects FROM public.fresh;

DROP EXTENSION kelvaro;
CREATE EXTENSION kelvaro VERSION '1.0';
-- 1.0's table also took a day Kelvaro's calendar does not have.
INSERT INTO kelvaro.calendar_day VALUES ('acme', '2027-03-01', true, 'founders'),
                                       ('acme', '3200-02-29', true, NULL);
SELECT to_regproc('kelvaro.deadline') IS NULL AS no_deadline_at_1_0;
-- 1.0's load_calendar, which takes jsonb, loads with the library of 1.1.
SELECT kelvaro.load_calendar('{"year": 2101, "days": [{"date": "2101-01-03", "isOffDay": true}]}', 'old');
ALTER EXTENSION kelvaro UPDATE TO '1.1';
SELECT extversion FROM pg_extension WHERE extname = 'kelvaro';
-- The row is kept and named until its owner deletes it, as the update's
-- warning says, in the counts of its own calendar alone; then the table is
-- as a fresh one.
SELECT kelvaro.workdays('2027-03-01', '2027-03-08', 'cn') AS by_cn;
SELECT kelvaro.workdays('2027-03-01', '2027-03-08', 'cn+acme');
DELETE FROM kelvaro.calendar_day WHERE day = '3200-02-29';
ALTER TABLE kelvaro.calendar_day VALIDATE CONSTRAINT calendar_day_kelvaro_day;
-- Nothing one has that the other lacks.
(SELECT object FROM public.kelvaro_objects EXCEPT SELECT object FROM public.fresh)
UNION ALL
(SELECT object FROM public.fresh EXCEPT SELECT object FROM public.kelvaro_objects);
SELECT * FROM kelvaro.calendar_day;
SELECT kelvaro.deadline('2027-01-28', 15), kelvaro.workdays('2027-03-01', '2027-03-08', 'cn+acme');
DROP TABLE public.fresh;
DROP VIEW public.kelvaro_objects;
