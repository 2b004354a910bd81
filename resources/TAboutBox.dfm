object AboutBox: TAboutBox
  Left = 474
  Top = 185
  BorderStyle = bsDialog
  Caption = 'About'
  ClientHeight = 246
  ClientWidth = 298
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 281
    Height = 193
    BevelInner = bvRaised
    BevelOuter = bvLowered
    ParentColor = True
    TabOrder = 0
    object ProgramIcon: TImage
      Left = 8
      Top = 8
      Width = 65
      Height = 57
      Picture.Data = {
        424D760200000000000076000000280000002000000020000000010004000000
        0000000200000000000000000000100000000000000000000000000080000080
        000000808000800000008000800080800000C0C0C000808080000000FF0000FF
        000000FFFF00FF000000FF00FF00FFFF0000FFFFFF0000000000000000000000
        000000000000F8888888888888888888888888888880F7777777777777777777
        777777777780F7777777777777777777777777777780F7777777777777777777
        777777777780F7777777777777777777777777777780F7777777777777777777
        777777777780F7777777777777777777777777777780F7777070707707077070
        770707707780F7777777777777777777777777777780F7777770000077777777
        777777777780F777777F888077777777777777777780F777777F778077777777
        777777777780F777FFFF7780FFFFFFFFFFFFFFFF7780F7778FFF7780FFFFFFFF
        FFFFFFFF7780F77780FF7780FFFFFFFFFFFFFFFF7780F77780FF7780FFFFFFFF
        FFFFFFFF7780F777800F778000000000000000FF7780F777888F778088888888
        8888888F7780F777777F778077777777777777777780F777777F778077777777
        777777777780F777777FFFF077777777777777777780F7777777777777777777
        777777777780F7777070707707077070770707707780F7777777777777777777
        777777777780F7777777777777777777777777777780F7777777777777777777
        777777777780F7777777777777777777777777777780F7777777777777777777
        777777777780F7777777777777777777777777777780F7777777777777777777
        777777777780FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0}
      Stretch = True
      IsControl = True
    end
    object ProductName: TLabel
      Left = 88
      Top = 16
      Width = 97
      Height = 13
      Caption = 'VexoTrackBar (16/32)'
      IsControl = True
    end
    object Version: TLabel
      Left = 88
      Top = 40
      Width = 53
      Height = 13
      Caption = 'Version 1.0'
      IsControl = True
    end
    object Memo1: TMemo
      Left = 8
      Top = 68
      Width = 265
      Height = 117
      Lines = (
        'TVexoTrackBar picks a whole number between Min and Max.'
        ''
        'Drag its thumb, click beside it to page, or use the arrow and page keys.'
        ''
        'Flat, raised or lowered tracks; rectangle or pointer thumbs; line or square ticks.')
      ReadOnly = True
      TabOrder = 0
    end
  end
  object OKButton: TButton
    Left = 111
    Top = 212
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = OKButtonClick
  end
end
