/*
 * Runs one App from parsed options to its end; the exit status is ParseOptions' code, 1 after an
 * exception, else 0.
 */
#include <exception>
#include <iostream>

#include "app/app.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = tincture::ParseOptions({argv + 1, argv + argc}, exitCode);
    if (!options) return exitCode;
    try {
        tincture::App app(*options);
        app.Run();
    } catch (const std::exception& e) {
        std::cerr << "tincture: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
