// The C++ run-time's default terminate handler names the exception that
// ended the program, which links the whole C++ demangler into the exe. This
// one takes its place and only aborts: a console message would reach nobody
// in a GUI program, and the start routine reports every exception before
// it could get here. It replaces the run-time's by name, so it stays outside
// namespace kelvaro.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
