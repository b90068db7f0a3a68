#pragma once

// The numbers of the processor's wire protocol.
namespace Protocol {

constexpr unsigned char FrameHeader = 0xCD;
constexpr unsigned char SyncByte = 0xFC;     // written alone; the processor echoes it
constexpr unsigned char Acknowledge = 0x33;
constexpr unsigned char KeyReset = 0xFE;     // unprompted: the key selector goes back to neutral
constexpr unsigned char ModelByte = 0x6E;    // the processor's answer to the identify frame

namespace Operation {
constexpr int BulkWrite = 0x00;
constexpr int Read = 0x01;
constexpr int LiveWrite = 0x02;
constexpr int Identify = 0xE2;
constexpr int EndOfBulkWrite = 0xEF;
}  // namespace Operation

namespace Group {
constexpr int Music = 0;
constexpr int Microphone = 1;
constexpr int Effect = 2;
constexpr int ChannelProgram = 3;
constexpr int ChannelInitialVolume = 4;
constexpr int ChannelMaximum = 5;
constexpr int ChannelVolume = 6;
constexpr int Mute = 7;
constexpr int Lock = 8;
constexpr int Exciter = 0x0A;
constexpr int Key = 0x0B;
constexpr int InputSelection = 0x0C;
}  // namespace Group

// Reply modes of a command: the acknowledge byte, or data bytes.
constexpr short AcknowledgeReply = 0;
constexpr short DataReply = -1;

}  // namespace Protocol
