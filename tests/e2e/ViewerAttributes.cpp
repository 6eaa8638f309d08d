// The application attributes the viewer sets before it makes its QApplication (see
// PrepareApplicationEnvironment), set here before the test main makes its own: the window
// under test must compose itself exactly as the viewer's does.
#include <QCoreApplication>

namespace {

const bool kViewerAttributes = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    return true;
}();

} // namespace
