#pragma once
// HTTPS for the loopback server: a self-signed certificate for the name
// "localhost", made when the test runs, and the server's connections
// wrapped in TLS with it.

#include "host/net/FakeHttpServer.h"

#include <memory>

struct ssl_ctx_st;

class TTlsTestServerContext {
public:
    TTlsTestServerContext();
    ~TTlsTestServerContext();
    TTlsTestServerContext(const TTlsTestServerContext&) = delete;
    TTlsTestServerContext& operator=(const TTlsTestServerContext&) = delete;

    bool IsReady() const { return mContext != nullptr; }
    // For TFakeHttpServer: each accepted socket after a TLS handshake.
    TFakeHttpServer::TStreamMaker Streams();

private:
    ssl_ctx_st* mContext = nullptr;
};
