// This program's terminate handler: it ends the process at once, as the GNU
// run time's default handler finally does, without the default's report.
//
// The default handler writes the type of an uncaught exception to standard
// error and links a whole name demangler for it, about a sixth of this
// program. Here it would have nothing to report to: a windowed program has no
// standard error. And nothing reaches it but a fault: the program runs one
// thread, and RunWindowedProgram catches every error its entry lets escape
// and shows it in the "Application Error" box.
#include <cstdlib>
#include <exception> // declares the handler, and tells which run time this is

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif
