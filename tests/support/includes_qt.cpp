// Compiled with the core's include paths by the core_has_no_qt test, which expects failure.
#include <QString>
int main() { return QString().size(); }
