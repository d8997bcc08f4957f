// TFinger: one finger query (user CR LF out, the whole reply back) whose waits
// keep handling the program's events, so the windows stay usable meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/vcl.h"

class QByteArray;
class QObject;
class QTcpSocket;

class EFingerError : public vcl::Exception {
public:
  using Exception::Exception;
};

using TFingerErrorEvent = std::function<void(vcl::TObject *Sender, std::string Msg)>;

namespace statwright {

// Answer of a host lookup: IPv4 addresses in host byte order, or a Winsock
// error number.
struct FingerHostAnswer {
  int error = 0;
  std::vector<std::uint32_t> addresses;
};

// Answer of a service lookup: the port in host byte order, or failed.
struct FingerServiceAnswer {
  bool failed = false;
  std::uint16_t port = 0;
};

class TFinger : public vcl::TComponent {
public:
  explicit TFinger(vcl::TComponent *owner, const std::string &name = {});
  ~TFinger() override;

  // The memo the reply is typed into; none: the reply is read and dropped.
  vcl::TMemo *Terminal() const { return Terminal_; }
  void SetTerminal(vcl::TMemo *memo) { Terminal_ = memo; }
  // Seconds each wait may last; 0 or less never expires.
  std::int32_t TimeOut() const { return TimeOut_; }
  void SetTimeOut(std::int32_t seconds) { TimeOut_ = seconds; }
  // "user@host"; a text without an at sign raises and keeps the old query.
  const std::string &Query() const { return Query_; }
  void SetQuery(const std::string &Value);

  vcl::TNotifyEvent OnConnecting;
  vcl::TNotifyEvent OnSending;
  vcl::TNotifyEvent OnReceiving;
  vcl::TNotifyEvent OnClosed;
  TFingerErrorEvent OnError;

  // Looks up the host and the port, connects, sends the user part and types
  // the reply into Terminal until the server closes; fires OnClosed at the
  // end, or OnError and then throws EFingerError.
  void Execute();

  const std::string &User() const { return User_; }
  const std::string &Host() const { return Host_; }
  std::uint16_t Port() const { return Port_; }
  bool Running() const { return Running_; }

  // Where the two lookups go; empty: the system's (Qt's host lookup, the
  // services database). A lookup answers later, from the event loop, through
  // its callback; a service lookup returns false when it cannot start.
  using HostLookup = std::function<void(const std::string &host,
                                        std::function<void(const FingerHostAnswer &)> answer)>;
  using ServiceLookup =
      std::function<bool(const std::string &name, const std::string &protocol,
                         std::function<void(const FingerServiceAnswer &)> answer)>;
  HostLookup LookupHost;
  ServiceLookup LookupService;

private:
  void RaiseError();
  void DoError();
  void StartTimer();
  void StopTimer();
  void TimerTick(vcl::TObject *Sender);
  void ResetFlags();
  // Handles the program's events until `done` holds.
  template <class F> void WaitUntil(F done);
  void Open();
  void ResolveHost();
  void ResolvePort();
  void CreateSocket();
  void Connect();
  void SendQuery();
  void Receive();
  void CloseSocket();
  // Takes a piece of the reply (carriage returns dropped) for Terminal and
  // starts the countdown again.
  void TakeReply(const QByteArray &piece);
  // Types the reply taken so far into Terminal.
  void TypeReply();
  // Reads until the server closes (true) or the countdown ends (false).
  bool ReadReply();
  void SetAnswer(int errorCode);
  void SocketError(int qtError);

  std::unique_ptr<QObject> WindowHandle; // receives the answers and socket events
  std::string ErrorText;
  vcl::TTimer *Timer;
  std::int32_t Countdown = 0;
  bool TimedOut = false;
  std::uint64_t AsyncHandle = 0; // the pending lookup, 0 when none
  std::uint64_t LastRequest = 0;
  std::unique_ptr<QTcpSocket> Socket;
  std::uint16_t Port_ = 0;
  std::uint32_t Address = 0; // host byte order
  std::string DottedAddress;
  std::string Host_;
  std::string User_;
  std::string Query_;
  std::vector<std::uint32_t> HostAddresses;
  FingerServiceAnswer ServiceAnswer;
  bool HostDone = false;
  bool ServiceDone = false;
  bool Failed = false;
  int ErrorCode = 0;
  bool Connected = false;
  bool ConnectLapsed = false; // Qt gave up the pending connect on its own timer
  bool Readable = false;
  bool Closed = false;
  bool Running_ = false;
  vcl::TMemo *Terminal_ = nullptr;
  // The reply not yet typed, and how long the line it goes on is.
  std::string PendingReply;
  std::size_t LineTyped = 0;
  std::int32_t TimeOut_ = 60;
};

// The two-line text of a query without an at sign.
extern const char *const InvalidQueryText;

} // namespace statwright
