/*
 * A finger client that runs each step synchronously on Qt sockets while pumping the program's
 * message loop. Execute calls Open (host lookup, service lookup, socket creation, connect), then
 * SendQuery, then Receive. Each step arms the one-second countdown and waits on flags set by Qt
 * signal handlers and lookup callbacks. It then turns a failure into ErrorText, fires OnError and
 * throws EFingerError. Lookup answers carry a request number checked against AsyncHandle, so late
 * answers are dropped, and the reply is typed into the Terminal memo in batches.
 */
#include "unitdata/finger_client.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/sockets/service_port.h"

namespace statwright {

const char *const InvalidQueryText = "Invalid query string format.\r\nValid format is user@domain";

namespace {

constexpr const char *TimedOutText = "Operation timed out";
constexpr std::uint16_t DefaultFingerPort = 79;
// Marks "no address" in host byte order; a host written as that dotted quad is not taken literally
// and goes through the lookup instead.
constexpr std::uint32_t NoAddress = 0xFFFFFFFFu;
// The most of the reply read before the program's events are handled again.
constexpr qint64 ReplySlice = 4096;

// Winsock's numbers for what users meet most; 11003 (non-recoverable) stands
// for everything without a counterpart.
constexpr int WsaAccess = 10013, WsaNoBuffers = 10055, WsaNotSupported = 10045,
              WsaAddressInUse = 10048, WsaAddressNotAvailable = 10049,
              WsaNetworkUnreachable = 10051, WsaConnectionReset = 10054, WsaTimedOut = 10060,
              WsaRefused = 10061, WsaHostUnreachable = 10065, WsaHostNotFound = 11001,
              WsaTryAgain = 11002, WsaNoRecovery = 11003, WsaNoData = 11004;

int WinsockNumber(QAbstractSocket::SocketError error, const QString &text) {
  switch (error) {
  case QAbstractSocket::ConnectionRefusedError:
    return WsaRefused;
  case QAbstractSocket::SocketTimeoutError:
    return WsaTimedOut;
  case QAbstractSocket::HostNotFoundError:
    return WsaHostNotFound;
  case QAbstractSocket::RemoteHostClosedError:
    return WsaConnectionReset;
  case QAbstractSocket::SocketAccessError:
    return WsaAccess;
  case QAbstractSocket::SocketResourceError:
    return WsaNoBuffers;
  case QAbstractSocket::AddressInUseError:
    return WsaAddressInUse;
  case QAbstractSocket::SocketAddressNotAvailableError:
    return WsaAddressNotAvailable;
  case QAbstractSocket::UnsupportedSocketOperationError:
    return WsaNotSupported;
  case QAbstractSocket::NetworkError:
    // Qt folds several system errors into this one; its text tells them apart.
    if (text.contains(QLatin1String("Host unreachable"), Qt::CaseInsensitive))
      return WsaHostUnreachable;
    if (text.contains(QLatin1String("timed out"), Qt::CaseInsensitive))
      return WsaTimedOut;
    if (text.contains(QLatin1String("in use"), Qt::CaseInsensitive))
      return WsaAddressInUse;
    return WsaNetworkUnreachable;
  default:
    return WsaNoRecovery;
  }
}

std::string WinsockErrorText(int code) {
  return "Winsock error no " + std::to_string(code);
}

// Only IPv4 addresses are kept, in host byte order. A host with only IPv6 addresses answers
// WsaNoData, and lookup errors other than an unknown host answer WsaTryAgain.
FingerHostAnswer ToAnswer(const QHostInfo &info) {
  FingerHostAnswer answer;
  switch (info.error()) {
  case QHostInfo::NoError:
    break;
  case QHostInfo::HostNotFound:
    answer.error = WsaHostNotFound;
    return answer;
  default:
    answer.error = WsaTryAgain;
    return answer;
  }
  for (const QHostAddress &a : info.addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol)
      answer.addresses.push_back(a.toIPv4Address());
  if (answer.addresses.empty())
    answer.error = WsaNoData;
  return answer;
}

// One step of every wait: sleeps until the next event of the program (a
// socket, a lookup's answer, the countdown's tick, the user) and handles it.
void HandleEvents() {
  vcl::Application->HandleMessage();
}

} // namespace

// The condition is tested before each step, so one that already holds returns at once. While the
// timer runs, its tick wakes the loop at least once a second, so every wait here can end by its
// countdown.
template <class F> void TFinger::WaitUntil(F done) {
  while (!done())
    HandleEvents();
}

TFinger::TFinger(vcl::TComponent *owner, const std::string &name)
    : vcl::TComponent(owner, name), WindowHandle(std::make_unique<QObject>()) {
  Timer = new vcl::TTimer(this, "Timer");
  Timer->SetEnabled(false);
  Timer->SetInterval(1000);
  Timer->OnTimer = [this](vcl::TObject *s) { TimerTick(s); };
  ResetFlags();
}

// The socket goes before WindowHandle; destroying WindowHandle turns the QPointer each lookup
// callback holds to null, so a later answer does nothing.
TFinger::~TFinger() {
  Socket.reset();
  WindowHandle.reset();
}

// Splits at the first at sign: "a@b@c" gives user "a" and host "b@c", and "@host" gives an empty
// user. RaiseError throws before anything is assigned, so a bad text leaves user, host and query
// as they were.
void TFinger::SetQuery(const std::string &Value) {
  const auto at = Value.find('@');
  if (at == std::string::npos) {
    ErrorText = InvalidQueryText;
    RaiseError();
  }
  User_ = Value.substr(0, at);
  Host_ = Value.substr(at + 1);
  Query_ = Value;
}

void TFinger::RaiseError() {
  DoError();
  throw EFingerError(ErrorText);
}

void TFinger::DoError() {
  if (OnError)
    OnError(this, ErrorText);
}

void TFinger::StartTimer() {
  Countdown = TimeOut_;
  TimedOut = false;
  Timer->SetEnabled(true);
}

void TFinger::StopTimer() {
  Timer->SetEnabled(false);
}

// Counts down once a second and ends the wait at zero. A TimeOut_ of 60 expires on the 60th tick,
// while 0 or less goes negative and does not reach zero.
void TFinger::TimerTick(vcl::TObject *) {
  if (--Countdown != 0)
    return;
  AsyncHandle = 0; // a late answer is dropped
  StopTimer();
  TimedOut = true;
}

void TFinger::ResetFlags() {
  AsyncHandle = 0;
  HostDone = ServiceDone = Connected = Readable = Closed = TimedOut = false;
}

void TFinger::SetAnswer(int errorCode) {
  ErrorCode = errorCode;
  Failed = errorCode != 0;
}

// The Cleanup guard runs whether the steps return or throw, so the timer is stopped, the socket
// discarded and Running_ cleared on every way out.
void TFinger::Execute() {
  Running_ = true;
  struct Cleanup {
    TFinger &f;
    ~Cleanup() {
      f.StopTimer();
      f.CloseSocket();
      f.Running_ = false;
    }
  } cleanup{*this};
  Open();
  SendQuery();
  Receive();
}

void TFinger::Open() {
  if (OnConnecting)
    OnConnecting(this);
  ResetFlags();
  ResolveHost();
  ResolvePort();
  CreateSocket();
  Connect();
}

void TFinger::ResolveHost() {
  QHostAddress dotted;
  if (dotted.setAddress(QString::fromLatin1(Host_)) &&
      dotted.protocol() == QAbstractSocket::IPv4Protocol && dotted.toIPv4Address() != NoAddress) {
    Address = dotted.toIPv4Address();
    return;
  }
  // Request numbers come from ++LastRequest and start at 1, keeping 0 free to mean no pending
  // lookup.
  const std::uint64_t request = AsyncHandle = ++LastRequest;
  auto answer = [this, window = QPointer<QObject>(WindowHandle.get()),
                 request](const FingerHostAnswer &a) {
    // Drops the answer once the object is gone, once the countdown has ended (TimerTick zeroes
    // AsyncHandle), or once a newer request has replaced this one.
    if (!window || AsyncHandle != request)
      return;
    HostDone = true;
    SetAnswer(a.error);
    HostAddresses = a.addresses;
  };
  if (LookupHost)
    LookupHost(Host_, answer);
  else
    QHostInfo::lookupHost(QString::fromLatin1(Host_), WindowHandle.get(),
                          [answer](const QHostInfo &info) { answer(ToAnswer(info)); });
  StartTimer();
  WaitUntil([this] { return HostDone || TimedOut; });
  StopTimer();
  AsyncHandle = 0;
  if (HostDone && Failed) {
    ErrorText = WinsockErrorText(ErrorCode);
    RaiseError();
  }
  if (!HostDone) {
    ErrorText = TimedOutText;
    RaiseError();
  }
  Address = HostAddresses.empty() ? NoAddress : HostAddresses.front();
  DottedAddress = QHostAddress(Address).toString().toStdString();
  if (Address == NoAddress) {
    ErrorText = "Error resolving remote host";
    RaiseError();
  }
}

// The port comes from LookupService or the services database. When that lookup cannot start, fails
// or runs out of time, port 79 is used and no error is raised.
void TFinger::ResolvePort() {
  const std::uint64_t request = AsyncHandle = ++LastRequest;
  auto answer = [this, window = QPointer<QObject>(WindowHandle.get()),
                 request](const FingerServiceAnswer &a) {
    if (!window || AsyncHandle != request)
      return;
    ServiceDone = true;
    ServiceAnswer = a;
    SetAnswer(a.failed ? WsaNoData : 0);
  };
  bool started = true;
  if (LookupService) {
    started = LookupService("finger", "tcp", answer);
  } else {
    // The database is read from a zero-delay single shot, so the default lookup answers through
    // the event loop like an injected one and passes the same request check.
    QTimer::singleShot(0, WindowHandle.get(), [answer] {
      const auto port = sockets::ServicePort("finger", "tcp");
      answer(FingerServiceAnswer{!port, port.value_or(0)});
    });
  }
  if (!started) {
    AsyncHandle = 0;
    Port_ = DefaultFingerPort;
    return;
  }
  StartTimer();
  WaitUntil([this] { return ServiceDone || TimedOut; });
  StopTimer();
  AsyncHandle = 0;
  Port_ = ServiceDone && !ServiceAnswer.failed ? ServiceAnswer.port : DefaultFingerPort;
}

// Every handler only records the event in flags, which the waits in Connect, SendQuery and
// ReadReply read. The socket is each connection's context, so the connections end with it.
void TFinger::CreateSocket() {
  Socket = std::make_unique<QTcpSocket>();
  Socket->setProxy(QNetworkProxy::NoProxy);
  QTcpSocket *s = Socket.get();
  QObject::connect(s, &QTcpSocket::connected, s, [this] {
    SetAnswer(0);
    Connected = true;
  });
  QObject::connect(s, &QTcpSocket::readyRead, s, [this] {
    SetAnswer(0);
    Readable = true;
  });
  QObject::connect(s, &QTcpSocket::disconnected, s, [this] {
    SetAnswer(0);
    Closed = true;
  });
  QObject::connect(s, &QTcpSocket::errorOccurred, s,
                   [this](QAbstractSocket::SocketError e) { SocketError(e); });
}

void TFinger::SocketError(int qtError) {
  const auto error = static_cast<QAbstractSocket::SocketError>(qtError);
  // Qt reports the server's close (and a reset) as an error; both end the reply.
  if (error == QAbstractSocket::RemoteHostClosedError) {
    Closed = true;
    return;
  }
  // Qt gives a pending connect up on a timer of its own (twice 30 seconds), which would race
  // the countdown; the connect goes on until the countdown decides.
  if (error == QAbstractSocket::SocketTimeoutError && !Connected) {
    ConnectLapsed = true;
    return;
  }
  SetAnswer(WinsockNumber(error, Socket->errorString()));
}

// One countdown covers all attempts. With TimeOut_ 60 and Qt lapsing a pending connect after 30
// seconds, the connect starts again, and the step still ends after 60 seconds.
void TFinger::Connect() {
  SetAnswer(0);
  StartTimer();
  do {
    ConnectLapsed = false;
    Socket->connectToHost(QHostAddress(Address), Port_);
    WaitUntil([this] { return Connected || Failed || TimedOut || ConnectLapsed; });
  } while (ConnectLapsed && !TimedOut);
  StopTimer();
  if (Connected)
    return;
  ErrorText = Failed ? WinsockErrorText(ErrorCode) : TimedOutText;
  RaiseError();
}

// Only the user part and CR LF go out; the host is not sent. A write refused after the server
// closed is not a failure, and a close before the line is flushed ends the wait without an error.
void TFinger::SendQuery() {
  if (OnSending)
    OnSending(this);
  const QByteArray line = QByteArray::fromStdString(User_) + "\r\n";
  StartTimer();
  if (Socket->write(line) < 0 && !Closed)
    SetAnswer(WinsockNumber(Socket->error(), Socket->errorString()));
  WaitUntil([this] { return Socket->bytesToWrite() == 0 || Failed || Closed || TimedOut; });
  StopTimer();
  if (Failed) {
    ErrorText = WinsockErrorText(ErrorCode);
    RaiseError();
  }
  if (TimedOut) {
    ErrorText = TimedOutText;
    RaiseError();
  }
}

// The countdown is reset on every piece, so TimeOut_ bounds the silence between pieces, not the
// length of the whole reply; without Terminal the piece is dropped.
void TFinger::TakeReply(const QByteArray &piece) {
  Countdown = TimeOut_;
  if (!Terminal_)
    return;
  for (const char byte : piece)
    if (byte != '\r')
      PendingReply += byte;
  // The memo lays out the whole line that text goes into. Typing a piece
  // only once it is as long as that line keeps every character laid out a
  // few times at most, whatever the length of the reply's lines.
  if (PendingReply.size() >= LineTyped)
    TypeReply();
}

// LineTyped becomes the length of the text after the last line break, or grows by the whole text
// when it has none. With 5 typed, "ab", a break and "cdef" leave 4; with 5 typed, "xyz" leaves 8.
void TFinger::TypeReply() {
  if (PendingReply.empty() || !Terminal_)
    return;
  const std::size_t lastBreak = PendingReply.rfind('\n');
  LineTyped = lastBreak == std::string::npos ? LineTyped + PendingReply.size()
                                             : PendingReply.size() - lastBreak - 1;
  Terminal_->TypeText(PendingReply);
  PendingReply.clear();
}

// Waits for the first data or the close, then reads the rest; OnClosed fires only when the whole
// reply came before the countdown ended.
void TFinger::Receive() {
  if (OnReceiving)
    OnReceiving(this);
  StartTimer();
  WaitUntil([this] { return Readable || Closed || Failed || TimedOut; });
  StopTimer();
  if (TimedOut || Failed) {
    ErrorText = TimedOut ? TimedOutText : WinsockErrorText(ErrorCode);
    RaiseError();
  }
  Readable = false;
  if (!ReadReply()) {
    ErrorText = TimedOutText;
    RaiseError();
  }
  if (OnClosed)
    OnClosed(this);
}

bool TFinger::ReadReply() {
  // The terminal takes the reply even when the user may not type into it.
  struct Writable {
    vcl::TMemo *memo;
    bool wasReadOnly;
    ~Writable() {
      if (memo)
        memo->SetReadOnly(wasReadOnly);
    }
  } writable{Terminal_, Terminal_ && Terminal_->ReadOnly()};
  if (Terminal_)
    Terminal_->SetReadOnly(false);

  StartTimer();
  PendingReply.clear();
  // With LineTyped at 0 the first piece always reaches the threshold, so the start of a reply is
  // typed at once.
  LineTyped = 0;
  for (;;) {
    // A slice at a time, with the program's pending events handled in
    // between, so a long reply does not hold up the other windows.
    const QByteArray piece = Socket->read(ReplySlice);
    if (!piece.isEmpty())
      TakeReply(piece);
    if (Failed) {
      TypeReply();
      StopTimer();
      ErrorText = WinsockErrorText(ErrorCode);
      RaiseError();
    }
    // Stopping only on an empty read after the close drains data that arrived together with it.
    if (piece.isEmpty() && Closed)
      break;
    if (TimedOut) {
      TypeReply();
      return false;
    }
    // After a piece, ProcessMessages handles what is pending without sleeping and the next slice
    // is read at once. After an empty read, HandleEvents sleeps until the socket or the timer
    // wakes it.
    if (!piece.isEmpty())
      vcl::Application->ProcessMessages();
    else
      HandleEvents();
  }
  TypeReply();
  StopTimer();
  return true;
}

// Disconnecting the handlers first keeps abort's own signals from setting flags on the way out;
// abort drops unsent data rather than waiting for it.
void TFinger::CloseSocket() {
  if (!Socket)
    return;
  QObject::disconnect(Socket.get(), nullptr, nullptr, nullptr);
  Socket->abort();
  Socket.reset();
}

} // namespace statwright
