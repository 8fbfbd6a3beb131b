"""Builds kelvaro._kelvaro from the project's calc/ sources, with the
schedule table generated from calc/data/holidays-cn.csv as the C++ build
generates it (cmake -P), and RapidJSON's headers from the system."""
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


class BuildWithSchedule(build_ext):
    def run(self):
        generated = os.path.join(self.build_temp, "generated")
        os.makedirs(generated, exist_ok=True)
        subprocess.run(["cmake", f"-DINPUT={os.path.abspath(os.path.join(CALC, 'data', 'holidays-cn.csv'))}",
                        f"-DOUTPUT={os.path.abspath(os.path.join(generated, 'china_schedule_table.inc'))}",
                        "-P", os.path.abspath(os.path.join(CALC, "make_china_schedule.cmake"))],
                       check=True)
        for extension in self.extensions:
            extension.include_dirs.append(generated)
        super().run()


sources = sorted(path for path in glob.glob(os.path.join(CALC, "*.cc"))
                 if not path.endswith("_test.cc"))
setup(
    ext_modules=[Pybind11Extension(
        "kelvaro._kelvaro",
        [os.path.join("src", "kelvaro_module.cc")] + sources,
        include_dirs=[CALC],
        cxx_std=20,
        extra_compile_args=["-O2"],
    )],
    cmdclass={"build_ext": BuildWithSchedule},
)
