/*
 * Runs the application object and returns its result as the exit status.
 */
#include "app/QorApp.h"

int main(int argc, char* argv[])
{
    CQorApp application;
    return application.Run(argc, argv);
}
