#pragma once
// The HTTP service's command-line options, for the server's option parser.
#include <CLI/CLI.hpp>

#include "server/http/HttpService.h"

namespace vt::server {

inline void AddHttpOptions(CLI::App& cli, HttpServiceOptions& options)
{
    cli.add_option("--http-port", options.port, "the port of accounts, data and analytics (HTTP)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--http-bind", options.bindAddress, "the address the HTTP service listens on");
    cli.add_option("--tls-cert", options.tlsCert, "the certificate (PEM) that makes the HTTP service HTTPS")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--tls-key", options.tlsKey, "the private key (PEM) of that certificate")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--data", options.dataFile, "the services' database file")->type_name("FILE");
    cli.add_option("--promo", options.promoDir, "a folder with the promoted game's adandroid2.txt")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
}

/// The line to show for options that do not go together; empty when they are fine.
inline std::string CheckHttpOptions(const HttpServiceOptions& options)
{
    if (options.tlsCert.empty() != options.tlsKey.empty())
        return "--tls-cert and --tls-key go together";
    return {};
}

} // namespace vt::server
