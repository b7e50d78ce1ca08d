/*
 * Makes a TLS server context with a fresh P-256 key and a self-signed certificate, and gives out a
 * maker that runs the server side of the handshake on an accepted socket. The maker copies the raw
 * context pointer, so the context object must outlive its calls. The resulting stream owns its SSL
 * object and answers like a socket: a positive count, 0 at the end, or -1 with errno set.
 */
#include "tests/core/online/support/TlsTestServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <chrono>

namespace {

class TTlsStream : public IFakeServerStream {
public:
    explicit TTlsStream(SSL* ssl) : mSsl(ssl) {}
    ~TTlsStream() override
    {
        SSL_shutdown(mSsl);
        SSL_free(mSsl);
    }
    ssize_t Read(char* buffer, size_t size) override { return Result(SSL_read(mSsl, buffer, int(size))); }
    ssize_t Write(const char* bytes, size_t size) override { return Result(SSL_write(mSsl, bytes, int(size))); }

private:
    // The socket's time-outs show as "want read/write": nothing yet.
    ssize_t Result(int result)
    {
        if (result > 0)
            return result;
        const int error = SSL_get_error(mSsl, result);
        if (error == SSL_ERROR_ZERO_RETURN)
            return 0;
        // Must read errno before anything else can change it: a time-out becomes EAGAIN, other
        // failures EIO.
        errno = (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ||
                 (error == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK)))
                    ? EAGAIN
                    : EIO;
        // Entries left in the thread's error queue would mislead the next SSL_get_error.
        ERR_clear_error();
        return -1;
    }

    SSL* mSsl;
};

bool AddCertificate(SSL_CTX* context)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool ok = key && certificate;
    if (ok) {
        // X.509 versions count from zero: 2 means v3, which extensions need.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "DNS:localhost");
        // Signing follows the last change to the certificate, because the signature covers all its
        // fields.
        ok = names && X509_add_ext(certificate, names, -1) && X509_sign(certificate, key, EVP_sha256()) &&
             SSL_CTX_use_certificate(context, certificate) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1;
        X509_EXTENSION_free(names);
    }
    // The context took its own references, and both calls accept null, so success and failure
    // share this path.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace

TTlsTestServerContext::TTlsTestServerContext()
{
    mContext = SSL_CTX_new(TLS_server_method());
    // Dropping the context here makes IsReady false when the certificate fails, too.
    if (mContext && !AddCertificate(mContext)) {
        SSL_CTX_free(mContext);
        mContext = nullptr;
    }
}

TTlsTestServerContext::~TTlsTestServerContext() { SSL_CTX_free(mContext); }

TFakeHttpServer::TStreamMaker TTlsTestServerContext::Streams()
{
    return [context = mContext](int fd) -> std::unique_ptr<IFakeServerStream> {
        SSL* ssl = SSL_new(context);
        if (!ssl)
            return nullptr;
        // The descriptor is not closed by SSL_free, so it stays with the caller.
        SSL_set_fd(ssl, fd);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // A socket time-out only means another try until five seconds are over; a real error ends
        // the loop at once.
        while (std::chrono::steady_clock::now() < deadline) {
            const int result = SSL_accept(ssl);
            if (result == 1)
                return std::make_unique<TTlsStream>(ssl);
            const int error = SSL_get_error(ssl, result);
            ERR_clear_error();
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE &&
                !(error == SSL_ERROR_SYSCALL && errno == EAGAIN))
                break;
        }
        SSL_free(ssl);
        return nullptr;
    };
}
