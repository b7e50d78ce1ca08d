#pragma once
// The program's small HTTP and HTTPS client: one GET or form-encoded POST at
// a time, run on a worker thread of the HTTP layer, the answer written to a
// file or kept in memory, and a status the owner polls (IHttpRequest).

#include "core/base/HttpRequest.h"

#include <memory>
#include <string>

class THttpService;
class TSimpleHttpRequest;

class TSimpleHttp : public IHttpRequest {
public:
    explicit TSimpleHttp(THttpService& service);
    // Lets go of a running request; its worker ends on its own.
    ~TSimpleHttp() override;
    TSimpleHttp(const TSimpleHttp&) = delete;
    TSimpleHttp& operator=(const TSimpleHttp&) = delete;

    // Also empties the form fields and the extra headers and lets go of a
    // running request.
    void SetUrl(const TString& url, bool post, const TString& outputFile) override;
    // A POST collects "name=value" pairs (the value encoded) joined by "&" as
    // its body; a GET appends them to the URL after "?" and "&". The name is
    // sent as given.
    void AddFormField(const TString& name, const TString& value) override;
    // Header lines a POST sends instead of its default content type.
    void SetExtraHeaders(const TString& headers) { mExtraHeaders = headers; }
    // Lets go of a running request and starts a new one with what was set.
    void Start(int flags) override;
    // Failed (2) while no request was started.
    int GetStatus() override;
    long GetResponseCode() override;
    // The answer kept in memory; empty while the request runs.
    std::string GetAnswer() const;

    // Percent-encodes (upper-case hexadecimal) the 24 characters that have a
    // meaning in a URL or a form: space " # $ % & + , / : ; < = > ? @ [ \ ] ^ `
    // { | }; every other byte is kept.
    static TString UrlEncode(const TString& text);

private:
    void LetGo();

    THttpService& mService;
    TString mUrl, mOutputFile, mFormText, mExtraHeaders;
    bool mFirstField = true;
    bool mPost = false;
    std::shared_ptr<TSimpleHttpRequest> mRequest;
};
