"""Builds kelvaro._kelvaro from the project's calc/ and files/ sources, with
the built-in calendars' tables and the lunar tables generated from calc/data
as the C++ build generates them (cmake -P), and RapidJSON's headers from the
system."""
import glob
import os
import subprocess

from pybind11.setup_helpers import Pybind11Extension, build_ext
from setuptools import setup

# Paths relative to this file's folder, where setuptools runs it: a wheel
# takes no absolute source path.
HERE = os.path.dirname(os.path.abspath(__file__))
os.chdir(HERE)
CALC = os.path.join("..", "calc")
FILES = os.path.join("..", "files")


class BuildWithCalendars(build_ext):
    def run(self):
        generated = os.path.join(self.build_temp, "generated")
        os.makedirs(generated, exist_ok=True)

        def data(name):
            return os.path.abspath(os.path.join(CALC, "data", name))

        def make(script, table, *definitions):
            subprocess.run(["cmake", *definitions,
                            f"-DOUTPUT={os.path.abspath(os.path.join(generated, table))}",
                            "-P", os.path.abspath(os.path.join(CALC, script))], check=True)

        make("make_calendar_tables.cmake", "calendar_tables.inc", f"-DLIST={data('calendars.txt')}")
        make("make_lunar_tables.cmake", "lunar_tables.inc", f"-DYEARS={data('lunar-years.csv')}",
             f"-DTERMS={data('solar-terms.csv')}")
        for extension in self.extensions:
            extension.include_dirs.append(generated)
        super().run()


# Every source of the two libraries but tests (and Windows' UTF-16, which
# this Linux build has no use for).
sources = sorted(path for path in glob.glob(os.path.join(CALC, "*.cc"))
                 + [os.path.join(FILES, "calendar_folder.cc")]
                 if not path.endswith("_test.cc"))
setup(
    ext_modules=[Pybind11Extension(
        "kelvaro._kelvaro",
        [os.path.join("src", "kelvaro_module.cc")] + sources,
        include_dirs=[CALC, FILES],
        cxx_std=20,
        extra_compile_args=["-O2"],
    )],
    cmdclass={"build_ext": BuildWithCalendars},
)
